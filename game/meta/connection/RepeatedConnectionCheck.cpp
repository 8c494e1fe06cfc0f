/*
 * Runs one endless coroutine that sleeps, checks and, when offline, holds the game paused until
 * the connection is back. The popup opens once per outage, because the loop does not check again
 * while it waits.
 */
#include "game/meta/connection/RepeatedConnectionCheck.h"

#include "game/field/update/PauseController.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "game/meta/connection/ConnectionChecker.h"
#include "platform/tasks/Awaiters.h"

namespace Veltro::Granulo {

namespace {

Engine::Task<void> CheckLoop(std::shared_ptr<ConnectionChecker> checker, std::shared_ptr<PauseController> pause,
                             std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> popups, int seconds,
                             Engine::CancellationToken token) {
    for (;;) {
        co_await Engine::Delay(seconds, token);
        // With checking switched off in the settings this is true each time, so the loop never
        // pauses the game.
        if (checker->IsConnected()) continue;
        pause->SetIsPaused(true);
        if (CheckConnectionPopup* popup = popups->Instance()) popup->Open();
        co_await checker->WaitForConnection(token);
        pause->SetIsPaused(false);
    }
}

}  // namespace

RepeatedConnectionCheck::RepeatedConnectionCheck(
    std::shared_ptr<ConnectionChecker> connectionChecker, std::shared_ptr<PauseController> pauseController,
    std::shared_ptr<Orvane::Utils::IProvider<CheckConnectionPopup>> checkConnectionPopupProvider)
    : connectionChecker_(std::move(connectionChecker)),
      pauseController_(std::move(pauseController)),
      checkConnectionPopupProvider_(std::move(checkConnectionPopupProvider)) {}

void RepeatedConnectionCheck::Initialize() {
    // The loop gets its own copies of the pointers and of seconds, so changing seconds after this
    // call has no effect.
    CheckLoop(connectionChecker_, pauseController_, checkConnectionPopupProvider_, seconds, life_.Token()).Forget();
}

}  // namespace Veltro::Granulo
