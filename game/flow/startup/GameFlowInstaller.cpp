/*
 * Registers the start-up services in the project container and ties StartAppCommand to the
 * StartApp signal, so that firing the signal runs the command.
 */
#include "game/flow/startup/GameFlowInstaller.h"

#include "framework/core/AppRoot.h"
#include "framework/saves/SaveStartup.h"
#include "framework/utils/Provider.h"
#include "game/meta/config/RemoteConfigsController.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "game/meta/connection/ConnectionChecker.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/SceneLoader.h"
#include "game/flow/startup/Splash.h"
#include "game/flow/startup/StartAppCommand.h"
#include "platform/signals/SignalInstaller.h"

namespace Veltro::Granulo {

void GameFlowInstaller::InstallBindings(Engine::Di::Container& container) {
    // Both interfaces share one binding and a single instance, so a splash registered through
    // IRegistry is the one IProvider hands out.
    container.Bind<Orvane::Utils::IProvider<ISplash>, Orvane::Utils::IRegistry<ISplash>>()
        .To<Orvane::Utils::Provider<ISplash>>()
        .AsSingle();
    container.BindInterfacesTo<ProjectScenes>().AsSingle();
    container.BindSingle<SceneLoader>();
    DeclareProjectLevelSignals(container);
    // Bound as a single because the signal binding below names this type as its handler.
    container.BindSingle<StartAppCommand>();
    Engine::BindToSignal<Orvane::Core::StartApp, StartAppCommand>(container);
}

}  // namespace Veltro::Granulo
