/*
 * Asks the player whether to revive and turns the answer into an awaitable bool. Execute shares
 * one Offer with the window's callbacks and keeps it in offer_, through which Unlock can end the
 * wait. Await then reads the stored flag, so a wait ended without a choice gives false.
 */
#include "game/modes/moves/TryReviveCommand.h"

namespace Veltro::Granulo {

TryReviveCommand::TryReviveCommand(std::shared_ptr<IReviveOffer> windowCreator,
                                   std::shared_ptr<ReviveController> reviveController,
                                   std::shared_ptr<LevelBased::ITimeCounterController> levelTimeCounterController,
                                   std::shared_ptr<MovesController> movesController)
    : windowCreator_(std::move(windowCreator)),
      reviveController_(std::move(reviveController)),
      levelTimeCounterController_(std::move(levelTimeCounterController)),
      movesController_(std::move(movesController)) {}

Engine::Task<bool> TryReviveCommand::Execute() {
    auto offer = std::make_shared<Offer>();
    offer_ = offer;
    if (!reviveController_->CanRevive()) {
        offer->tcs.TrySetResult();
        return Await(offer->tcs.Task(), offer->reviveResult);
    }
    // Without a MovesController the reason is Space; with one, 0 moves left gives Moves and 3 left
    // gives Space.
    const bool outOfMoves = movesController_ && movesController_->CurrentMovesAmount <= 0;
    // Local copies let the callbacks run without a pointer to this command.
    auto reviveController = reviveController_;
    auto timeCounter = levelTimeCounterController_;
    windowCreator_->Show(
        outOfMoves ? ReviveFailReason::Moves : ReviveFailReason::Space,
        [offer, reviveController, timeCounter] {
            *offer->reviveResult = true;
            // The flag is set before this, because the waiter reads it once the task completes.
            offer->tcs.TrySetResult();
            timeCounter->GamePlayTimeCounter().Resume();
            reviveController->ApplyReviving();
        },
        [offer] {
            *offer->reviveResult = false;
            offer->tcs.TrySetResult();
        });
    return Await(offer->tcs.Task(), offer->reviveResult);
}

void TryReviveCommand::Unlock() {
    if (offer_) offer_->tcs.TrySetResult();
}

Engine::Task<bool> TryReviveCommand::Await(Engine::Task<void> answered, std::shared_ptr<const bool> reviveResult) {
    co_await answered;
    co_return *reviveResult;
}

}  // namespace Veltro::Granulo
