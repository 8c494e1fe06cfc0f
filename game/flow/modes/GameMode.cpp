/*
 * Enters and leaves a play mode by running the mode's own step and then loading or unloading the
 * scene that bears the mode's name. Both directions share one coroutine, which receives the
 * command, the loader and the name by value, so its frame keeps them alive even if the mode is
 * destroyed meanwhile. The name comes from the virtual Type() and is read when Enter or Exit is
 * called.
 */
#include "game/flow/modes/GameMode.h"

namespace Veltro::Modes {

namespace {

// Free coroutines over copies, so a step in flight never reaches back into the mode.
template <class Step>
Engine::Task<void> RunStepThenScene(std::shared_ptr<Step> step, std::shared_ptr<IModeSceneLoader> loader,
                                    std::string scene, bool load) {
    // The scene waits for the step to finish. If the step throws, the scene is neither loaded nor
    // unloaded.
    co_await step->Execute();
    if (load) co_await loader->Load(scene);
    else co_await loader->Unload(scene);
}

}  // namespace

GameMode::GameMode(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IModeSceneLoader> sceneLoader,
                   std::shared_ptr<IExitModeCommand> exitModeCommand,
                   std::shared_ptr<IEnterModeCommand> enterModeCommand,
                   std::shared_ptr<LevelBased::ILevelProvider> levelProvider,
                   std::shared_ptr<LevelBased::ILevelSwitcher> levelSwitcher,
                   std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator)
    : signalBus_(std::move(signalBus)),
      sceneLoader_(std::move(sceneLoader)),
      exitModeCommand_(std::move(exitModeCommand)),
      enterModeCommand_(std::move(enterModeCommand)),
      levelProvider_(std::move(levelProvider)),
      levelSwitcher_(std::move(levelSwitcher)),
      windowCreator_(std::move(windowCreator)) {}

Engine::Task<void> GameMode::Enter() { return RunStepThenScene(enterModeCommand_, sceneLoader_, ModeName(), true); }

Engine::Task<void> GameMode::Exit() { return RunStepThenScene(exitModeCommand_, sceneLoader_, ModeName(), false); }

}  // namespace Veltro::Modes
