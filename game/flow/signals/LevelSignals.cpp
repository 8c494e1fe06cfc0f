/*
 * Declares the level signals on the bus of whichever container is passed in, split by scope. The
 * eight flow signals belong to one mode, so a listener on one mode's bus hears that mode's levels
 * only, while GameSceneLoaded concerns the project as a whole.
 */
#include "game/flow/signals/LevelSignals.h"

#include "platform/signals/SignalInstaller.h"

namespace Veltro::Granulo {

void DeclareModeLevelSignals(Engine::Di::Container& modeContainer) {
    Engine::DeclareSignal<SwitchingToHome>(modeContainer);
    Engine::DeclareSignal<SkippingHome>(modeContainer);
    Engine::DeclareSignal<LevelStarted>(modeContainer);
    Engine::DeclareSignal<LevelRestarting>(modeContainer);
    Engine::DeclareSignal<LevelCompleting>(modeContainer);
    Engine::DeclareSignal<LevelCompleted>(modeContainer);
    Engine::DeclareSignal<LevelFailing>(modeContainer);
    Engine::DeclareSignal<LevelFailed>(modeContainer);
}

void DeclareProjectLevelSignals(Engine::Di::Container& projectContainer) {
    Engine::DeclareSignal<GameSceneLoaded>(projectContainer);
}

}  // namespace Veltro::Granulo
