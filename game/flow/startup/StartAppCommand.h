/*
 * Keeps what the start sequence needs between its waits and leaves the steps to coroutines in the
 * source file. The constructor takes most collaborators, and Construct must bring the other three
 * before Execute is called. Execute then awaits the two private tasks, connection first and saves
 * later, and all three take their token from one cancellation source.
 */
#pragma once
#include <memory>

#include "framework/executable/Executable.h"
#include "framework/utils/Provider.h"
#include "game/flow/startup/SceneLoader.h"
#include "game/flow/startup/Splash.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/tasks/Cancellation.h"

namespace Engine {
// A name is enough here because the class is held only through a pointer; the source file includes
// the full type.
class SignalBus;
}

namespace Orvane::Saves {
class SavesProcessor;
class SavesApplier;
class InitialSavesUnblocker;
}  // namespace Orvane::Saves

namespace Veltro::Granulo {

class CheckConnectionPopup;
class ConnectionChecker;
class IRemoteConfigsController;

// The start of the game: splash, connection, remote configuration, saves, the project
// kernel, then the "Game" scene and GameSceneLoaded. A failing step ends the run there.
class StartAppCommand final : public Orvane::Executable::Command {
public:
    // GameSceneChecker looks the scene up by this same constant, so the load and the lookup stay
    // in agreement.
    static constexpr const char* GameScene = "Game";

    using Inject = Engine::Di::Deps<Orvane::Utils::IProvider<ISplash>, SceneLoader, Engine::SignalBus,
                                    Orvane::Saves::SavesProcessor, Orvane::Saves::SavesApplier,
                                    Orvane::Saves::InitialSavesUnblocker, Engine::Di::Container>;
    // The parameters follow the order of the Inject list above.
    StartAppCommand(std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splashProvider,
                    std::shared_ptr<SceneLoader> sceneLoader, std::shared_ptr<Engine::SignalBus> signalBus,
                    std::shared_ptr<Orvane::Saves::SavesProcessor> savesProcessor,
                    std::shared_ptr<Orvane::Saves::SavesApplier> savesApplier,
                    std::shared_ptr<Orvane::Saves::InitialSavesUnblocker> savesUnblocker,
                    Engine::Di::Container& kernel);

    // Sets the three services that neither the constructor nor the Inject list names.
    void Construct(std::shared_ptr<IRemoteConfigsController> remoteConfigs,
                   std::shared_ptr<ConnectionChecker> connectionChecker,
                   std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> popupProvider);

    Engine::Task<void> Execute() override;

private:
    // Holds the offline popup open until the device is connected.
    Engine::Task<void> WaitForConnection();
    Engine::Task<void> LoadSaves();

    std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splashProvider_;
    std::shared_ptr<SceneLoader> sceneLoader_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Orvane::Saves::SavesProcessor> savesProcessor_;
    std::shared_ptr<Orvane::Saves::SavesApplier> savesApplier_;
    std::shared_ptr<Orvane::Saves::InitialSavesUnblocker> savesUnblocker_;
    // Not owned: it is tested before use, and if the container is gone the initialisation step is
    // skipped.
    Engine::ObjectRef<Engine::Di::Container> kernel_;
    std::shared_ptr<IRemoteConfigsController> remoteConfigs_;
    std::shared_ptr<ConnectionChecker> connectionChecker_;
    std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> popupProvider_;
    Engine::CancellationSource life_;
};

}  // namespace Veltro::Granulo
