/*
 * Binds the services that hold, order and load the modes into the project container, then lets the
 * supplied function build the modes' own containers below it. ExportMode makes a mode visible to
 * the project: GameModesController and ModeContextHolderProvider take all bound GameModes and
 * holders as lists.
 */
#include "game/flow/modes/ModesInstaller.h"

#include "framework/utils/SettingsBinding.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModeContext.h"
#include "game/flow/modes/ModeSceneLoader.h"
#include "game/flow/modes/ModesOrderController.h"
#include "platform/signals/SignalInstaller.h"

namespace Veltro::Modes {

void ExportMode(Engine::Di::Container& project, Engine::Di::Container& mode) {
    // Resolved through the mode's container, so the mode gets its dependencies from there while
    // the project only refers to it.
    project.Bind<GameMode>().FromResolve<GameMode>(mode).AsSingle().NonLazy();
    project.Bind<ModeContextHolder>().FromResolve<ModeContextHolder>(mode).AsSingle().NonLazy();
}

ModesInstaller::ModesInstaller(ModeTree modeTree, std::string settingsFolder)
    : modeTree_(std::move(modeTree)), settingsFolder_(std::move(settingsFolder)) {}

void ModesInstaller::InstallBindings(Engine::Di::Container& container) {
    container.BindInterfacesAndSelfTo<GameModesController>().AsSingle();
    Engine::DeclareSignal<SwitchedMode>(container);
    container.BindSingle<ModeContextHolderProvider>().NonLazy();
    container.BindSingle<ModesOrderController>().NonLazy();
    Orvane::Utils::FromResourceSettings(container.Bind<ScheduledModeSwitchingSettings>(), settingsFolder_);
    container.BindInterfacesTo<ModeSceneLoader>().AsSingle();
    // Runs last, when the project bindings above are already in place. An empty function is
    // allowed and adds no modes; calling it unchecked would throw.
    if (modeTree_) modeTree_(container);
}

}  // namespace Veltro::Modes
