/*
 * Checks whether a failed level may be continued and puts it back into play. The base revive
 * counts the use, clears rows at the top of the field, restarts the field update, spawns a block
 * and re-arms the failure check, then tells its listeners. The Alpha variant runs all of that
 * first and then restores the move counter.
 */
#include "game/modes/moves/ReviveController.h"

#include "platform/core/Math.h"

namespace Veltro::Granulo {

ReviveController::ReviveController(std::shared_ptr<ITotalLevelSource> modesOrderController,
                                   std::shared_ptr<ReviveSettings> reviveSettings,
                                   std::shared_ptr<FieldProvider> fieldProvider,
                                   std::shared_ptr<FieldUpdater> fieldUpdater,
                                   std::shared_ptr<GameBlockSpawner> blockSpawner,
                                   std::shared_ptr<LevelFailingChecker> levelFailingChecker)
    : reviveSettings_(std::move(reviveSettings)),
      modesOrderController_(std::move(modesOrderController)),
      fieldProvider_(std::move(fieldProvider)),
      fieldUpdater_(std::move(fieldUpdater)),
      blockSpawner_(std::move(blockSpawner)),
      levelFailingChecker_(std::move(levelFailingChecker)) {}

bool ReviveController::CanRevive() const {
    // Both limits must hold: the total level has reached the first allowed one, and fewer revives
    // than the maximum have been used.
    return modesOrderController_->GetTotalCurrentLevel() >= reviveSettings_->firstLevelToShow &&
           revivingsUsageAmountOnLevel_ < reviveSettings_->maxRevivesPerLevel;
}

void ReviveController::ApplyReviving() {
    // Counted first, so listeners of ReviveWasUsed already see this revive in the usage count.
    ++revivingsUsageAmountOnLevel_;
    Field& field = *fieldProvider_->Field;
    const float rows = reviveSettings_->percentageOfTopLinesForClean * static_cast<float>(field.heightY);
    // With the default 0.7 and a field 30 rows high, 21 rows are cleared. Clearing comes before
    // the spawn, so the new block isn't among what is removed.
    field.ClearTopLines(Engine::Mathf::RoundToInt(rows));
    fieldUpdater_->StartUpdatingField();
    blockSpawner_->SpawnNext();
    levelFailingChecker_->Revive();
    ReviveWasUsed.Raise();
}

ReviveControllerAlpha::ReviveControllerAlpha(std::shared_ptr<ITotalLevelSource> modesOrderController,
                                             std::shared_ptr<ReviveSettings> reviveSettings,
                                             std::shared_ptr<FieldProvider> fieldProvider,
                                             std::shared_ptr<FieldUpdater> fieldUpdater,
                                             std::shared_ptr<GameBlockSpawner> blockSpawner,
                                             std::shared_ptr<LevelFailingChecker> levelFailingChecker,
                                             std::shared_ptr<MovesController> movesController)
    : ReviveController(std::move(modesOrderController), std::move(reviveSettings), std::move(fieldProvider),
                       std::move(fieldUpdater), std::move(blockSpawner), std::move(levelFailingChecker)),
      movesController_(std::move(movesController)) {}

void ReviveControllerAlpha::ApplyReviving() {
    // The base raises ReviveWasUsed before it returns, so its listeners run ahead of the move
    // grant below.
    ReviveController::ApplyReviving();
    // Without this the next run-out would return early and the level would not fail for lack of
    // moves.
    movesController_->Revive();
    movesController_->AddMoves(reviveSettings_->amountOfAdditionMoves);
}

}  // namespace Veltro::Granulo
