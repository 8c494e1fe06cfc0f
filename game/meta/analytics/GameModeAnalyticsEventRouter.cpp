/*
 * Turns level signals and field, revive and move events into calls on the Brakka service. Each
 * handler works out the level id when its event fires, logs what it is about to send and then
 * sends it. Starting a level also moves the out-of-space subscription to the field that is current
 * by then. Wins and losses meet in LevelEnd, and custom events go through SendEvent with a prefix
 * in front of the id.
 */
#include "game/meta/analytics/GameModeAnalyticsEventRouter.h"

#include "game/field/checkers/LevelSignals.h"
#include "game/field/model/Field.h"
#include "game/flow/levels/Level.h"
#include "game/flow/modes/GameModesController.h"
#include "game/meta/analytics/LevelIds.h"
#include "platform/core/Log.h"
#include "platform/sdk/Brakka.h"

namespace Veltro::Granulo {

GameModeAnalyticsEventRouter::GameModeAnalyticsEventRouter(std::shared_ptr<Orvane::Analytics::IAnalytics> analytics,
                                                           std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakka,
                                                           std::shared_ptr<LevelBased::ILevelProvider> levelProvider,
                                                           std::shared_ptr<Modes::GameModeType> gameModeType,
                                                           std::shared_ptr<Engine::SignalBus> signalBus,
                                                           std::shared_ptr<FieldProvider> fieldProvider)
    : AnalyticEventsRouter(std::move(analytics)),
      brakka_(std::move(brakka)),
      levelProvider_(std::move(levelProvider)),
      gameModeType_(*gameModeType),
      signalBus_(std::move(signalBus)),
      fieldProvider_(std::move(fieldProvider)) {}

int GameModeAnalyticsEventRouter::CurrentLevelNumber() const { return levelProvider_->CurrentLevelNumber(); }

// Combines the mode with the level number asked for at this moment; nothing is cached, so an event
// carries the level that is current when it fires.
int GameModeAnalyticsEventRouter::CurrentLevelNumberEventId() const {
    return AnalyticsLevelId(gameModeType_, CurrentLevelNumber());
}

// Start and completion are split off so that Alpha can take them without the LevelFailing
// subscription.
void GameModeAnalyticsEventRouter::Subscribe() {
    SubscribeStartAndCompletion();
    Own(signalBus_->Subscribe<LevelFailing>([this] { OnLevelFailing(); }));
}

void GameModeAnalyticsEventRouter::SubscribeStartAndCompletion() {
    Own(signalBus_->Subscribe<LevelStarted>([this] { OnLevelStarted(); }));
    Own(signalBus_->Subscribe<LevelCompleting>([this] { LevelEnd(true); }));
}

void GameModeAnalyticsEventRouter::OnLevelStarted() {
    const std::string id = std::to_string(CurrentLevelNumberEventId());
    Engine::Log::Message("<color=green>OnGameStarted: " + id + "</color>");
    brakka_->OnGameStarted(id);
    // Relies on the provider already holding the new level's field when LevelStarted is raised; a
    // field put there later is not watched until the next start.
    WatchCurrentField();
}

void GameModeAnalyticsEventRouter::WatchCurrentField() {
    const std::shared_ptr<Field>& field = fieldProvider_->Field;
    // A restart on the same field keeps the existing subscription. If the watched field has been
    // destroyed, lock() gives null, which differs from the current field, so the new one is
    // subscribed to.
    if (!field || field == watchedField_.lock()) return;
    watchedField_ = field;
    // The assignment replaces the previous field's subscription. The id is built inside the
    // handler, so with an id of 12 at that moment the event is "OOS_12".
    fieldSubscription_ = field->RunOutOfSpaceForBlock.Subscribe(
        [this](Block&) { SendEvent(*brakka_, "OOS_" + std::to_string(CurrentLevelNumberEventId())); });
}

// The middle argument is always 0, in the log as in the call: losing a level with id 7 logs
// "OnGameFinished: False, 0, 7".
void GameModeAnalyticsEventRouter::LevelEnd(bool isWin) {
    const std::string id = std::to_string(CurrentLevelNumberEventId());
    Engine::Log::Message(std::string("<color=green>OnGameFinished: ") + (isWin ? "True" : "False") + ", 0, " + id +
                         "</color>");
    brakka_->OnGameFinished(isWin, 0, id);
}

void GameModeAnalyticsEventRouter::SendRunOutOfLivesEvent(Engine::Sdk::IBrakkaEvents& brakka,
                                                          Modes::GameModeType modeType,
                                                          const Modes::GameModesController& gameModesController) {
    for (const auto& mode : gameModesController.GameModes()) {
        if (mode->Type() != modeType) continue;
        // The number comes from the matching mode's own level provider, so this static method
        // works without a router and for a mode other than the one being played.
        SendEvent(brakka, "OOL_" + std::to_string(AnalyticsLevelId(modeType, mode->LevelProvider().CurrentLevelNumber())));
        return;
    }
    // Reached only when no mode has the type; nothing has been sent by then.
    throw std::out_of_range("Sequence contains no matching element");
}

void GameModeAnalyticsEventRouter::SendEvent(Engine::Sdk::IBrakkaEvents& brakka, const std::string& eventId) {
    Engine::Log::Message("<color=green>CustomEvent: False, 0, " + eventId + "</color>");
    brakka.TrackCustomEvent(eventId);
}

GameModeAnalyticsEventRouterAlpha::GameModeAnalyticsEventRouterAlpha(
    std::shared_ptr<Orvane::Analytics::IAnalytics> analytics, std::shared_ptr<Engine::Sdk::IBrakkaEvents> brakka,
    std::shared_ptr<LevelBased::ILevelProvider> levelProvider, std::shared_ptr<Modes::GameModeType> gameModeType,
    std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<FieldProvider> fieldProvider,
    std::shared_ptr<IReviveUsedSource> reviveController, std::shared_ptr<IMovesCounter> movesController)
    : GameModeAnalyticsEventRouter(std::move(analytics), std::move(brakka), std::move(levelProvider),
                                   std::move(gameModeType), std::move(signalBus), std::move(fieldProvider)),
      reviveController_(std::move(reviveController)),
      movesController_(std::move(movesController)) {}

void GameModeAnalyticsEventRouterAlpha::Subscribe() {
    // The base Subscribe is deliberately not called: it would add LevelFailing, and a loss
    // reported through OnLevelFailing as well would be counted twice.
    SubscribeStartAndCompletion();
    Own(reviveController_->ReviveWasUsed().Subscribe(
        [this] { SendEvent(Brakka(), "Revive_" + std::to_string(CurrentLevelNumberEventId())); }));
    // The event comes with each update of the counter, and only an update that finds 0 moves left
    // sends "OOM_". A further update that still finds 0 sends it again.
    Own(movesController_->WasUpdated().Subscribe([this] {
        if (movesController_->CurrentMovesAmount() == 0)
            SendEvent(Brakka(), "OOM_" + std::to_string(CurrentLevelNumberEventId()));
    }));
}

}  // namespace Veltro::Granulo
