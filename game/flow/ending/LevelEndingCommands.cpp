/*
 * Tells a level's parts that it is ending, one after another on the caller's thread, and asks for
 * a save midway. The base command covers the listeners the modes share; the Alpha and Beta
 * versions run that sequence first and then notify their own extra listeners. Gamma passes no
 * revive listener, which the base accepts. Every other listener is called without a check and must
 * be set.
 */
#include "game/flow/ending/LevelEndingCommands.h"

#include <utility>

#include "framework/input/IInputProvider.h"
#include "framework/saves/SaveContext.h"

namespace Veltro::LevelBased {

// Packs the separate listeners into one Listeners value and delegates. The values are matched by
// position and share one type, so a swapped pair would still compile and only change who is told
// when. The save scheduler sits among the parameters but is passed on separately.
LevelEndingCommandGranulo::LevelEndingCommandGranulo(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                                                     Listener fieldUpdater, Listener levelFailingChecker,
                                                     Listener gameInput,
                                                     std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                                                     Listener timeCounter, Listener feedbacks, Listener revive)
    : LevelEndingCommandGranulo(std::move(inputProvider),
                                Listeners{std::move(fieldUpdater), std::move(levelFailingChecker), std::move(gameInput),
                                          std::move(timeCounter), std::move(feedbacks), std::move(revive)},
                                std::move(saveScheduler)) {}

LevelEndingCommandGranulo::LevelEndingCommandGranulo(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                                                     Listeners listeners,
                                                     std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler)
    : inputProvider_(std::move(inputProvider)),
      listeners_(std::move(listeners)),
      saveScheduler_(std::move(saveScheduler)) {}

// The work is finished by the time the task is returned, so awaiting it adds no delay.
Engine::Task<void> LevelEndingCommandGranulo::Execute() {
    ExecuteSync();
    return Engine::CompletedTask();
}

void LevelEndingCommandGranulo::ExecuteSync() {
    // Input goes off before any listener hears of the ending, so the provider is already disabled
    // while they react. Nothing here turns it on again.
    inputProvider_->Disable();
    listeners_.fieldUpdater->OnLevelEnding();
    listeners_.levelFailingChecker->OnLevelEnding();
    listeners_.gameInput->OnLevelEnding();
    // The save is requested once the field updater, failing checker and game input have handled
    // the ending, but before the time counter, feedbacks and revive have. Moving this line changes
    // which of them have already reacted at that point.
    saveScheduler_->ScheduleSave();
    listeners_.timeCounter->OnLevelEnding();
    listeners_.feedbacks->OnLevelEnding();
    // The one optional listener: a mode without revive passes null, as Gamma does.
    if (listeners_.revive) listeners_.revive->OnLevelEnding();
}

// Hands the first eight arguments to the shared command and keeps the last three for the Alpha
// steps. All but the input provider and save scheduler have the same type, so their order needs
// care at the call.
LevelEndingCommandAlpha::LevelEndingCommandAlpha(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                                                 Listener fieldUpdater, Listener levelFailingChecker,
                                                 Listener gameInput,
                                                 std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                                                 Listener timeCounter, Listener feedbacks, Listener revive,
                                                 Listener completingChecker, Listener goal, Listener moves)
    : LevelEndingCommandGranulo(std::move(inputProvider), std::move(fieldUpdater), std::move(levelFailingChecker),
                                std::move(gameInput), std::move(saveScheduler), std::move(timeCounter),
                                std::move(feedbacks), std::move(revive)),
      completingChecker_(std::move(completingChecker)),
      goal_(std::move(goal)),
      moves_(std::move(moves)) {}

void LevelEndingCommandAlpha::ExecuteSync() {
    // The shared steps come first, so input is off and the save already requested when the
    // completing checker, goal and moves are told.
    LevelEndingCommandGranulo::ExecuteSync();
    completingChecker_->OnLevelEnding();
    goal_->OnLevelEnding();
    moves_->OnLevelEnding();
}

LevelEndingCommandBeta::LevelEndingCommandBeta(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                                               Listener fieldUpdater, Listener levelFailingChecker, Listener gameInput,
                                               std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                                               Listener timeCounter, Listener feedbacks, Listener revive,
                                               Listener gravityRamp)
    : LevelEndingCommandGranulo(std::move(inputProvider), std::move(fieldUpdater), std::move(levelFailingChecker),
                                std::move(gameInput), std::move(saveScheduler), std::move(timeCounter),
                                std::move(feedbacks), std::move(revive)),
      gravityRamp_(std::move(gravityRamp)) {}

void LevelEndingCommandBeta::ExecuteSync() {
    // As in Alpha, the gravity ramp hears of the ending only after the shared listeners and the
    // save request.
    LevelEndingCommandGranulo::ExecuteSync();
    gravityRamp_->OnLevelEnding();
}

// Takes no revive parameter and gives the base null in its place, so the base sequence ends with
// the feedbacks.
LevelEndingCommandGamma::LevelEndingCommandGamma(std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                                                 Listener fieldUpdater, Listener levelFailingChecker,
                                                 Listener gameInput,
                                                 std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                                                 Listener timeCounter, Listener feedbacks)
    : LevelEndingCommandGranulo(std::move(inputProvider), std::move(fieldUpdater), std::move(levelFailingChecker),
                                std::move(gameInput), std::move(saveScheduler), std::move(timeCounter),
                                std::move(feedbacks), nullptr) {}

}  // namespace Veltro::LevelBased
