#pragma once
// Every level signal of the game in one place. The field's checkers fire the first
// three; the rest belong to the flow.
#include "game/field/checkers/LevelSignals.h"

namespace Engine::Di {
class Container;
}

namespace Veltro::Granulo {

// Project bus: the "Game" scene is loaded and active.
struct GameSceneLoaded {};

// Mode bus (LevelStarted, LevelFailing and LevelCompleting come with the checkers' header).
struct SwitchingToHome {};
struct SkippingHome {};
struct LevelCompleted {};
struct LevelFailed {};
struct LevelRestarting {};

// Declares the eight signals of a mode on the container's own bus.
void DeclareModeLevelSignals(Engine::Di::Container& modeContainer);
// Declares GameSceneLoaded on the project container's bus.
void DeclareProjectLevelSignals(Engine::Di::Container& projectContainer);

}  // namespace Veltro::Granulo
