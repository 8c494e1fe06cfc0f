/*
 * Counts a level's moves down as blocks land and runs the sequence that ends the level at zero.
 * Prepare sets the budget and subscribes to the current field, so that field must already exist.
 * After the last move the field is left to settle, and only then is the failure signalled.
 */
#include "game/modes/moves/MovesController.h"

#include "game/field/checkers/LevelSignals.h"
#include "platform/core/Math.h"

namespace Veltro::Granulo {

MovesController::MovesController(std::shared_ptr<IAlphaLevelProvider> alphaLevelProvider,
                                 std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings,
                                 std::shared_ptr<FieldProvider> fieldProvider,
                                 std::shared_ptr<FieldUpdater> fieldUpdater,
                                 std::shared_ptr<Engine::SignalBus> signalBus)
    : alphaLevelProvider_(std::move(alphaLevelProvider)),
      alphaLevelBasedSettings_(std::move(alphaLevelBasedSettings)),
      fieldProvider_(std::move(fieldProvider)),
      fieldUpdater_(std::move(fieldUpdater)),
      signalBus_(std::move(signalBus)) {}

void MovesController::Prepare() {
    const auto& level = alphaLevelProvider_->CurrentLevel();
    const float movesCoef = alphaLevelBasedSettings_->GetRegionSettings(level->LevelNumber()).movesCoef;
    const float moves = movesCoef * static_cast<float>(level->LevelData().modeData.movesAmount);
    // 21 moves with a coefficient of 1.2 give 25.2, rounded to 25.
    CurrentMovesAmount = StartMovesAmount = Engine::Mathf::RoundToInt(moves);
    blockLanded_ = fieldProvider_->Field->BlockLanded.Subscribe([this](Block&) { OnBlockLanded(); });
    settled_ = {};
    wasFired_ = false;
}

void MovesController::OnLevelEnding() {
    // Dropping both subscriptions stops late landings from costing moves and a pending settle from
    // failing a level that is already ending.
    blockLanded_ = {};
    settled_ = {};
}

void MovesController::AddMoves(int additionalMoves) {
    CurrentMovesAmount += additionalMoves;
    WasUpdated.Raise();
}

void MovesController::OnBlockLanded() {
    --CurrentMovesAmount;
    // Listeners run before the zero check, so moves added by one of them here keep the level
    // going.
    WasUpdated.Raise();
    // Exactly 0: a budget of 0 or less never ends the level.
    if (CurrentMovesAmount == 0) RunOutOfMoves();
}

void MovesController::RunOutOfMoves() {
    // Runs once until Revive or Prepare clears the flag.
    if (wasFired_) return;
    wasFired_ = true;
    fieldProvider_->Field->RemoveLastBlock();
    fieldUpdater_->StopUpdateField();
    fieldUpdater_->StartUpdateFieldDuringOutOfMoves();
    settled_ = fieldUpdater_->WasUpdateFieldDuringOutOfMovesWasFinished.Subscribe([this] {
        // Dropped before firing, so one run-out reports one failure.
        settled_ = {};
        signalBus_->Fire(LevelFailing{});
    });
}

}  // namespace Veltro::Granulo
