/*
 * Brings the player into the first mode once the game scene is there: it sets up notifications,
 * enters the scheduled mode and then tells that mode to go home. LocalNotificationsSetUp merely
 * forwards to the concrete command, so the flow depends on an interface.
 */
#include "game/flow/startup/GameSceneLoadedCommand.h"

#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/meta/notifications/RetentionNotifications.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {

LocalNotificationsSetUp::LocalNotificationsSetUp(std::shared_ptr<SetUpLocalNotificationsCommand> command)
    : command_(std::move(command)) {}

void LocalNotificationsSetUp::Execute() { command_->Execute(); }

GameSceneLoadedCommand::GameSceneLoadedCommand(std::shared_ptr<ISetUpLocalNotifications> notifications,
                                               std::shared_ptr<Modes::ModesOrderController> modesOrder,
                                               std::shared_ptr<Modes::GameModesController> gameModes)
    : notifications_(std::move(notifications)), modesOrder_(std::move(modesOrder)), gameModes_(std::move(gameModes)) {}

Engine::Task<void> GameSceneLoadedCommand::Execute() {
    const Engine::CancellationToken token = life_.Token();
    notifications_->Execute();
    // The type comes from the schedule and the saved total level position, not from the
    // controller, whose current mode starts as Alpha whatever the level.
    co_await gameModes_->FirstEnter(modesOrder_->GetCurrentModeType());
    token.ThrowIfCancellationRequested();
    // Fired on the entered mode's own bus, after its scene is active and SwitchedMode has gone out
    // on the project bus.
    gameModes_->CurrentMode()->SignalBus()->Fire(SwitchingToHome{});
}

}  // namespace Veltro::Granulo
