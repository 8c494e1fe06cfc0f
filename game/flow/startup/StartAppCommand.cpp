/*
 * Runs the start of the game as one coroutine in which a step begins only when the one before it
 * has finished. The connection and save steps are coroutines of their own that Execute awaits, and
 * the run ends by announcing the loaded scene on the signal bus. A cancellation check follows each
 * wait in Execute, so a cancelled run starts no further step.
 */
#include "game/flow/startup/StartAppCommand.h"

#include "framework/saves/SaveStartup.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/meta/config/RemoteConfigsController.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "game/meta/connection/ConnectionChecker.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {

StartAppCommand::StartAppCommand(std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splashProvider,
                                 std::shared_ptr<SceneLoader> sceneLoader, std::shared_ptr<Engine::SignalBus> signalBus,
                                 std::shared_ptr<Orvane::Saves::SavesProcessor> savesProcessor,
                                 std::shared_ptr<Orvane::Saves::SavesApplier> savesApplier,
                                 std::shared_ptr<Orvane::Saves::InitialSavesUnblocker> savesUnblocker,
                                 Engine::Di::Container& kernel)
    : splashProvider_(std::move(splashProvider)),
      sceneLoader_(std::move(sceneLoader)),
      signalBus_(std::move(signalBus)),
      savesProcessor_(std::move(savesProcessor)),
      savesApplier_(std::move(savesApplier)),
      savesUnblocker_(std::move(savesUnblocker)),
      kernel_(&kernel) {}

// Must run before Execute, which uses the configuration and the checker without a null test; the
// popup provider is needed only when the first connection check fails.
void StartAppCommand::Construct(std::shared_ptr<IRemoteConfigsController> remoteConfigs,
                                std::shared_ptr<ConnectionChecker> connectionChecker,
                                std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> popupProvider) {
    remoteConfigs_ = std::move(remoteConfigs);
    connectionChecker_ = std::move(connectionChecker);
    popupProvider_ = std::move(popupProvider);
}

Engine::Task<void> StartAppCommand::Execute() {
    const Engine::CancellationToken token = life_.Token();
    // The cover is optional and not awaited, so the start goes on while it comes up.
    if (ISplash* splash = splashProvider_->Instance()) splash->Show().Forget();

    co_await WaitForConnection();
    token.ThrowIfCancellationRequested();
    co_await remoteConfigs_->Initialize();
    token.ThrowIfCancellationRequested();
    co_await LoadSaves();
    token.ThrowIfCancellationRequested();

    // Every initialisable service, the mode containers' too, before the game scene loads.
    if (Engine::Di::Container* kernel = kernel_.Get()) kernel->Initialize();

    // A failed load throws here, so the signal below is fired only after a load that succeeded.
    co_await sceneLoader_->Load(GameScene);
    token.ThrowIfCancellationRequested();
    signalBus_->Fire(GameSceneLoaded{});
}

Engine::Task<void> StartAppCommand::WaitForConnection() {
    const Engine::CancellationToken token = life_.Token();
    const bool connected = co_await connectionChecker_->CheckConnection();
    token.ThrowIfCancellationRequested();
    if (connected) co_return;

    // Held by a reference that can go empty, because the popup may be gone by the time the
    // connection returns; a missing popup does not stop the wait.
    Engine::ObjectRef<CheckConnectionPopup> popup(popupProvider_->Instance());
    if (auto* shown = popup.Get()) shown->Open();
    co_await connectionChecker_->WaitForConnection(token);
    if (auto* shown = popup.Get()) shown->Close();
}

Engine::Task<void> StartAppCommand::LoadSaves() {
    const Engine::CancellationToken token = life_.Token();
    co_await savesProcessor_->StartProcessingSaves();
    token.ThrowIfCancellationRequested();
    co_await savesApplier_->WaitAndApply();
    token.ThrowIfCancellationRequested();
    // Comes last: if processing or applying throws, or the run is cancelled, this call is not
    // reached.
    savesUnblocker_->Unblock();
}

}  // namespace Veltro::Granulo
