#pragma once
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The authored sand skin as the equipped one, unless a skin provider is bound already.
void BindSandColoring(Engine::Di::Container& container);

// Alpha's goal (factory, factor, controller, style, completing check) and move budget,
// with their ending listeners.
void BindAlphaGoalsAndMoves(Engine::Di::Container& container);

// Each mode's prepare command under IPrepareCurrentLevelCommand, with what it needs.
void BindAlphaPrepare(Engine::Di::Container& container);
void BindBetaPrepare(Engine::Di::Container& container);
void BindGammaPrepare(Engine::Di::Container& container);

// SkippingHome of the mode's bus runs SkippingHomeCommand: prepare, then LevelStarted.
void BindSkippingHome(Engine::Di::Container& container);

}  // namespace Veltro::Granulo
