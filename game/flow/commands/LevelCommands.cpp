/*
 * Drives the steps of a level as coroutines that call their collaborators in a fixed order. The
 * completing and failing commands finish the level and open a result window; the completed, failed
 * and restarting commands run the ended step and fire a signal that leads home or to preparing a
 * level. Each coroutine first takes a token from life_ into a local and uses it around its waits,
 * so a command cancelled while suspended stops before its closing window or signal.
 */
#include "game/flow/commands/LevelCommands.h"

#include <utility>

#include "framework/input/IInputProvider.h"
#include "game/flow/levels/Level.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/Splash.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Awaiters.h"

namespace Veltro::LevelBased {
namespace {

// Does not wait for the splash: Forget drops the task, so the caller runs on while the splash is
// still appearing or leaving. With no splash in the provider nothing happens.
void StartSplash(const SplashProvider& provider, bool show) {
    if (Granulo::ISplash* splash = provider.Instance()) (show ? splash->Show() : splash->Remove()).Forget();
}

}  // namespace

SwitchingToHomeCommand::SwitchingToHomeCommand(std::shared_ptr<Modes::GameModesController> gameModes,
                                               std::shared_ptr<SplashProvider> splash,
                                               std::shared_ptr<IHomeWindowOpener> homeWindow)
    : gameModes_(std::move(gameModes)), splash_(std::move(splash)), homeWindow_(std::move(homeWindow)) {}

// Waits for a mode change only when one is needed. From Beta it suspends until the change is done,
// then opens the window on the mode that is current by then; with Alpha already current it runs
// through without suspending.
Engine::Task<void> SwitchingToHomeCommand::Execute() {
    const Engine::CancellationToken life = life_.Token();
    if (gameModes_->CurrentModeType() != Modes::GameModeType::Alpha) {
        co_await gameModes_->ChangeModeTo(Modes::GameModeType::Alpha);
        life.ThrowIfCancellationRequested();
    }
    StartSplash(*splash_, false);
    homeWindow_->OpenHomeWindow(*gameModes_->CurrentMode());
}

SkippingHomeCommand::SkippingHomeCommand(std::shared_ptr<IPrepareCurrentLevelCommand> prepare,
                                         std::shared_ptr<Engine::SignalBus> bus)
    : prepare_(std::move(prepare)), bus_(std::move(bus)) {}

// The signal depends on the preparation finishing: an exception or a cancellation during it leaves
// LevelStarted unfired.
Engine::Task<void> SkippingHomeCommand::Execute() {
    const Engine::CancellationToken life = life_.Token();
    co_await prepare_->Execute();
    life.ThrowIfCancellationRequested();
    bus_->Fire(Granulo::LevelStarted{});
}

LevelCompletingCommand::LevelCompletingCommand(std::shared_ptr<Orvane::Input::IInputProvider> input,
                                               std::shared_ptr<ILevelResultWindows> windows,
                                               std::shared_ptr<ILevelSwitcher> levelSwitcher,
                                               std::shared_ptr<LevelBasedSettings<>> settings,
                                               std::shared_ptr<ILevelEndingCommand> ending)
    : input_(std::move(input)),
      windows_(std::move(windows)),
      levelSwitcher_(std::move(levelSwitcher)),
      settings_(std::move(settings)),
      ending_(std::move(ending)) {}

// The level advances before the ending step and the delay, so a cancellation during either does
// not bring the old number back. The wait itself takes the token, which is why no separate check
// stands before the window.
Engine::Task<void> LevelCompletingCommand::Execute() {
    const Engine::CancellationToken life = life_.Token();
    // Turned off before the first wait, so the ending step and the delay run with input disabled.
    // This command does not turn it on again.
    input_->Disable();
    levelSwitcher_->MoveToNext();
    co_await ending_->Execute();
    co_await Engine::Delay(settings_->levelDelaySettings.levelCompletingDelay, life);
    windows_->OpenLevelCompletingWindow();
}

LevelCompletedCommand::LevelCompletedCommand(std::shared_ptr<ILevelEndedCommand> ended,
                                             std::shared_ptr<LevelCompleteButtonPressedCheck> buttonPressed,
                                             std::shared_ptr<Modes::GameModesController> gameModes)
    : ended_(std::move(ended)), buttonPressed_(std::move(buttonPressed)), gameModes_(std::move(gameModes)) {}

// The result control's choice is read after the ended step, so a choice set while that step runs
// still counts.
Engine::Task<void> LevelCompletedCommand::Execute() {
    const Engine::CancellationToken life = life_.Token();
    co_await ended_->Execute();
    life.ThrowIfCancellationRequested();
    // Looked up after the wait, so the signal goes to the bus of the mode that is current now, not
    // of the one current when the command began.
    Engine::SignalBus& bus = *gameModes_->CurrentMode()->SignalBus();
    if (buttonPressed_->GetButtonPressed() == LevelCompleteButtonPressedCheck::ButtonPressed::NextLevel) {
        bus.Fire(Granulo::SkippingHome{});
    } else {
        bus.Fire(Granulo::SwitchingToHome{});
    }
}

LevelFailingCommandGranulo::LevelFailingCommandGranulo(std::shared_ptr<ILevelResultWindows> windows,
                                                       std::shared_ptr<ILevelSwitcher> levelSwitcher,
                                                       std::shared_ptr<LevelBasedSettings<>> settings,
                                                       std::shared_ptr<ILevelEndingCommand> ending)
    : windows_(std::move(windows)),
      levelSwitcher_(std::move(levelSwitcher)),
      settings_(std::move(settings)),
      ending_(std::move(ending)) {}

// Not a coroutine itself: the level number moves during the call, before the caller awaits the
// returned task.
Engine::Task<void> LevelFailingCommandGranulo::Execute() {
    levelSwitcher_->MoveToNext();
    return EndAndShowFailure();
}

// Leaves the level number alone, so the caller decides whether a failure advances it: the Granulo
// version moves on first, the Alpha version stays.
Engine::Task<void> LevelFailingCommandGranulo::EndAndShowFailure() {
    const Engine::CancellationToken life = life_.Token();
    co_await ending_->Execute();
    co_await Engine::Delay(settings_->levelDelaySettings.levelFailingDelay, life);
    windows_->OpenLevelFailingWindow();
}

LevelFailingCommandAlpha::LevelFailingCommandAlpha(
    std::shared_ptr<ITryReviveCommand> tryRevive, std::shared_ptr<IReviveOffer> reviveOffer,
    std::shared_ptr<ILevelLostReport> lostReport, std::shared_ptr<ILevelResultWindows> windows,
    std::shared_ptr<ILevelSwitcher> levelSwitcher, std::shared_ptr<LevelBasedSettings<>> settings,
    std::shared_ptr<ILevelEndingCommand> ending)
    : LevelFailingCommandGranulo(std::move(windows), std::move(levelSwitcher), std::move(settings), std::move(ending)),
      tryRevive_(std::move(tryRevive)),
      reviveOffer_(std::move(reviveOffer)),
      lostReport_(std::move(lostReport)) {}

// Has three outcomes. A revive ends the command with nothing reported; no revive after a window
// could be offered gives just the report; no revive and no window gives the report and then the
// common failure ending. This override does not call the base Execute, so MoveToNext is not
// reached.
Engine::Task<void> LevelFailingCommandAlpha::Execute() {
    const Engine::CancellationToken life = life_.Token();
    // Asked first: once the window has been shown its retry and home controls go on.
    const bool windowOffered = reviveOffer_->CanRevive();
    const bool revived = co_await tryRevive_->Execute();
    life.ThrowIfCancellationRequested();
    if (revived) co_return;
    lostReport_->OnLevelFailing();
    if (!windowOffered) co_await EndAndShowFailure();
}

LevelFailedCommand::LevelFailedCommand(std::shared_ptr<ILevelEndedCommand> ended,
                                       std::shared_ptr<Engine::SignalBus> bus)
    : ended_(std::move(ended)), bus_(std::move(bus)) {}

// Leads home whatever the result control chose, since it does not consult the button check.
Engine::Task<void> LevelFailedCommand::Execute() {
    const Engine::CancellationToken life = life_.Token();
    co_await ended_->Execute();
    life.ThrowIfCancellationRequested();
    bus_->Fire(Granulo::SwitchingToHome{});
}

LevelRestartingCommand::LevelRestartingCommand(std::shared_ptr<ILevelEndingCommand> ending,
                                               std::shared_ptr<ILevelEndedCommand> ended,
                                               std::shared_ptr<Modes::GameModesController> gameModes,
                                               std::shared_ptr<SplashProvider> splash)
    : ending_(std::move(ending)), ended_(std::move(ended)), gameModes_(std::move(gameModes)), splash_(std::move(splash)) {}

// Runs the ending and ended steps back to back, without the result window that otherwise comes
// between them. The level number is untouched here, so whichever level the switcher holds is the
// one prepared next.
Engine::Task<void> LevelRestartingCommand::Execute() {
    const Engine::CancellationToken life = life_.Token();
    StartSplash(*splash_, true);
    // The splash was started without waiting for it, so this gives it a frame before the ending
    // work begins.
    co_await Engine::NextFrame(life);
    co_await ending_->Execute();
    co_await ended_->Execute();
    life.ThrowIfCancellationRequested();
    // Goes past the home window: SkippingHomeCommand answers this signal by preparing the current
    // level and firing LevelStarted.
    gameModes_->CurrentMode()->SignalBus()->Fire(Granulo::SkippingHome{});
}

}  // namespace Veltro::LevelBased
