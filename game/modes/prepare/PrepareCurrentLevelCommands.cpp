/*
 * Sets up a new level: creates the field, gives painters and spawner the current skin, publishes
 * the field through FieldProvider and then prepares the score. The falling-block commands share
 * PrepareField, and the Alpha one wraps it with its own providers and controllers. The Gamma
 * command repeats the sequence with its own creator and spawner, taking the walls from a picture.
 * In both sequences the spawner gets the field before the provider does, and an exception on the
 * way skips the remaining steps.
 */
#include "game/modes/prepare/PrepareCurrentLevelCommands.h"

#include <utility>

#include "game/field/model/Field.h"
#include "game/field/model/FieldCreator.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "game/field/spawners/ViewColoringAdapters.h"
#include "game/field/view/FieldCellViewTriangulator.h"
#include "game/field/view/NextBlockCellViewTriangulator.h"
#include "game/field/view/SandColoringProvider.h"
#include "game/modes/alpha/AlphaProviders.h"
#include "game/modes/goals/GoalController.h"
#include "game/modes/moves/MovesController.h"

namespace Veltro::Granulo {

namespace {

// The spawners' coloring keeps the skin provider it reads alive.
struct OwnedSkinColoring {
    // The provider must not be null, since it is dereferenced here to build the coloring.
    explicit OwnedSkinColoring(std::shared_ptr<const ISandColoringProvider> skins)
        : provider(std::move(skins)), coloring(*provider) {}
    // Must stay declared above coloring: members are initialised in this order and destroyed in
    // reverse, so the coloring never outlives the provider it refers to.
    std::shared_ptr<const ISandColoringProvider> provider;
    SandSkinBlockColoring coloring;
};

}  // namespace

std::shared_ptr<const IBlockColoring> LevelSkin::Apply() const {
    // The set is read once and given to both painters, so the field and the next block are drawn
    // from the same one.
    const CellColoringSet& set = sandSkinProvider->CurrentColoringSet();
    nextBlockPainter->SetCellColoringSet(set);
    fieldPainter->SetCellColoringSet(set);
    auto owned = std::make_shared<OwnedSkinColoring>(sandSkinProvider);
    // The aliasing constructor yields a pointer to the inner coloring that shares ownership of the
    // whole holder. As long as a spawner keeps it, the provider stays alive as well.
    return std::shared_ptr<const IBlockColoring>(owned, &owned->coloring);
}

PrepareCurrentLevelCommandGranulo::PrepareCurrentLevelCommandGranulo(
    std::shared_ptr<FieldCreator> fieldCreator, std::shared_ptr<FieldProvider> fieldProvider,
    std::shared_ptr<GameBlockSpawner> gameBlockSpawner, std::shared_ptr<ScoreManager> scoreManager,
    std::shared_ptr<IBlockInputGate> gameInput, std::shared_ptr<FieldCellViewTriangulator> fieldCellViewTriangulator,
    std::shared_ptr<NextBlockCellViewTriangulator> nextBlockCellViewTriangulator,
    std::shared_ptr<const FieldSettings> fieldSettings, std::shared_ptr<const ISandColoringProvider> sandSkinProvider)
    : fieldCreator_(std::move(fieldCreator)),
      fieldProvider_(std::move(fieldProvider)),
      gameBlockSpawner_(std::move(gameBlockSpawner)),
      scoreManager_(std::move(scoreManager)),
      gameInput_(std::move(gameInput)),
      fieldSettings_(std::move(fieldSettings)),
      skin_{std::move(fieldCellViewTriangulator), std::move(nextBlockCellViewTriangulator),
            std::move(sandSkinProvider)} {}

Engine::Task<void> PrepareCurrentLevelCommandGranulo::Execute() {
    PrepareField();
    // Nothing is awaited; co_return makes this a coroutine, so an exception from PrepareField
    // fails the returned task instead of passing straight to the caller.
    co_return;
}

void PrepareCurrentLevelCommandGranulo::PrepareField() {
    // Input goes off before anything can fail and is not switched on again here, so it also stays
    // off after a failed preparation.
    gameInput_->SetBlockInputEnabled(false);
    std::shared_ptr<Field> field = fieldCreator_->Create(fieldSettings_->fieldParameters);
    gameBlockSpawner_->Prepare(*field, skin_.Apply());
    // Moving the shared_ptr hands over ownership but leaves the Field at the same address, so the
    // reference given to the spawner remains valid. The local is empty afterwards.
    fieldProvider_->Field = std::move(field);
    // Reached only when the spawner has accepted the field; a failure above leaves the score as it
    // was.
    scoreManager_->Prepare();
}

PrepareCurrentLevelCommandAlpha::PrepareCurrentLevelCommandAlpha(
    std::shared_ptr<FieldCreator> fieldCreator, std::shared_ptr<FieldProvider> fieldProvider,
    std::shared_ptr<GameBlockSpawner> gameBlockSpawner, std::shared_ptr<ScoreManager> scoreManager,
    std::shared_ptr<IBlockInputGate> gameInput, std::shared_ptr<FieldCellViewTriangulator> fieldCellViewTriangulator,
    std::shared_ptr<NextBlockCellViewTriangulator> nextBlockCellViewTriangulator,
    std::shared_ptr<const FieldSettings> fieldSettings, std::shared_ptr<const ISandColoringProvider> sandSkinProvider,
    std::shared_ptr<GoalController> goalController, std::shared_ptr<MovesController> movesController,
    std::shared_ptr<GravitySpeedCoefProviderAlpha> gravitySpeedCoefProviderAlpha,
    std::shared_ptr<ColorsAmountProviderAlpha> colorsAmountProviderAlpha)
    : PrepareCurrentLevelCommandGranulo(std::move(fieldCreator), std::move(fieldProvider), std::move(gameBlockSpawner),
                                        std::move(scoreManager), std::move(gameInput),
                                        std::move(fieldCellViewTriangulator), std::move(nextBlockCellViewTriangulator),
                                        std::move(fieldSettings), std::move(sandSkinProvider)),
      goalController_(std::move(goalController)),
      movesController_(std::move(movesController)),
      gravitySpeedCoefProviderAlpha_(std::move(gravitySpeedCoefProviderAlpha)),
      colorsAmountProviderAlpha_(std::move(colorsAmountProviderAlpha)) {}

Engine::Task<void> PrepareCurrentLevelCommandAlpha::Execute() {
    // Has to come before the base step, because that step prepares the spawner, which can refuse
    // the colour count.
    colorsAmountProviderAlpha_->Prepare();
    // The qualified name bypasses virtual dispatch; a plain Execute() would call this override
    // again without end. If the base step fails, the await rethrows and the goal, moves and
    // gravity are not prepared.
    co_await PrepareCurrentLevelCommandGranulo::Execute();
    goalController_->Prepare();
    movesController_->Prepare();
    gravitySpeedCoefProviderAlpha_->Prepare();
}

PrepareCurrentLevelCommandGamma::PrepareCurrentLevelCommandGamma(
    std::shared_ptr<GammaFieldCreator> fieldCreator, std::shared_ptr<ILevelPictureSource> levelPicture,
    std::shared_ptr<FieldProvider> fieldProvider, std::shared_ptr<GammaBlockSpawner> gameBlockSpawner,
    std::shared_ptr<FieldCellViewTriangulator> fieldCellViewTriangulator,
    std::shared_ptr<NextBlockCellViewTriangulator> nextBlockCellViewTriangulator,
    std::shared_ptr<const FieldSettings> fieldSettings, std::shared_ptr<const ISandColoringProvider> sandSkinProvider,
    std::shared_ptr<ScoreManager> scoreManager)
    : fieldCreator_(std::move(fieldCreator)),
      levelPicture_(std::move(levelPicture)),
      fieldProvider_(std::move(fieldProvider)),
      gameBlockSpawner_(std::move(gameBlockSpawner)),
      fieldSettings_(std::move(fieldSettings)),
      skin_{std::move(fieldCellViewTriangulator), std::move(nextBlockCellViewTriangulator),
            std::move(sandSkinProvider)},
      scoreManager_(std::move(scoreManager)) {}

Engine::Task<void> PrepareCurrentLevelCommandGamma::Execute() {
    // The picture is loaded before Create is entered. If there is no current level or the picture
    // can't be read, the task fails with the painters, the published field and the score
    // unchanged.
    std::shared_ptr<Field> field = fieldCreator_->Create(fieldSettings_->fieldParameters,
                                                         levelPicture_->CurrentLevelPicture());
    // As in PrepareField, the spawner takes the field while the local still owns it; the next line
    // empties the local.
    gameBlockSpawner_->Prepare(*field, skin_.Apply());
    fieldProvider_->Field = std::move(field);
    scoreManager_->Prepare();
    co_return;
}

}  // namespace Veltro::Granulo
