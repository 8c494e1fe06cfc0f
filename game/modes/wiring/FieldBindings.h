#pragma once
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// One routine runner over the current player loop, for the field updaters below.
void BindRoutineRunner(Engine::Di::Container& container);

// The field of a falling-block mode: spawner, updater, score and block input,
// with the updater, failing check and input as level-ending listeners.
void BindFallingBlockField(Engine::Di::Container& container);

// The shaped-field mode's spawner, updater, score and no-room check, with its ending listeners.
void BindShapedField(Engine::Di::Container& container);

}  // namespace Veltro::Granulo
