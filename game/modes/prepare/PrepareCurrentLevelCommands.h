#pragma once
#include <memory>

#include "framework/executable/Executable.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/modes/prepare/PreparePorts.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

class Field;
struct FieldProvider;
struct FieldSettings;
class FieldCreator;
class GammaFieldCreator;
class GameBlockSpawner;
class GammaBlockSpawner;
class ScoreManager;
class FieldCellViewTriangulator;
class NextBlockCellViewTriangulator;
class ISandColoringProvider;
class IBlockColoring;
class ColorsAmountProviderAlpha;
class GravitySpeedCoefProviderAlpha;
class GoalController;
class MovesController;

// The painters and the spawner of a new level take the equipped sand skin.
struct LevelSkin {
    std::shared_ptr<FieldCellViewTriangulator> fieldPainter;
    std::shared_ptr<NextBlockCellViewTriangulator> nextBlockPainter;
    std::shared_ptr<const ISandColoringProvider> sandSkinProvider;

    // Gives both painters the equipped set; returns the spawners' view of it.
    std::shared_ptr<const IBlockColoring> Apply() const;
};

// Falling-block levels: block input off, a new empty field, the painters and the spawner
// on the equipped skin, the score at zero. The field is published only once the spawner
// has taken it, so a refused colour count leaves the previous level untouched.
class PrepareCurrentLevelCommandGranulo : public LevelBased::IPrepareCurrentLevelCommand {
public:
    using Inject = Engine::Di::Deps<FieldCreator, FieldProvider, GameBlockSpawner, ScoreManager, IBlockInputGate,
                                    FieldCellViewTriangulator, NextBlockCellViewTriangulator, FieldSettings,
                                    ISandColoringProvider>;
    PrepareCurrentLevelCommandGranulo(std::shared_ptr<FieldCreator> fieldCreator,
                                      std::shared_ptr<FieldProvider> fieldProvider,
                                      std::shared_ptr<GameBlockSpawner> gameBlockSpawner,
                                      std::shared_ptr<ScoreManager> scoreManager,
                                      std::shared_ptr<IBlockInputGate> gameInput,
                                      std::shared_ptr<FieldCellViewTriangulator> fieldCellViewTriangulator,
                                      std::shared_ptr<NextBlockCellViewTriangulator> nextBlockCellViewTriangulator,
                                      std::shared_ptr<const FieldSettings> fieldSettings,
                                      std::shared_ptr<const ISandColoringProvider> sandSkinProvider);

    // Completes at once; a colour count above the equipped skin's sets fails it (std::invalid_argument).
    Engine::Task<void> Execute() override;

protected:
    void PrepareField();

private:
    std::shared_ptr<FieldCreator> fieldCreator_;
    std::shared_ptr<FieldProvider> fieldProvider_;
    std::shared_ptr<GameBlockSpawner> gameBlockSpawner_;
    std::shared_ptr<ScoreManager> scoreManager_;
    std::shared_ptr<IBlockInputGate> gameInput_;
    std::shared_ptr<const FieldSettings> fieldSettings_;
    LevelSkin skin_;
};

// The goal mode adds the region's colours before and its goal, moves and gravity after.
class PrepareCurrentLevelCommandAlpha final : public PrepareCurrentLevelCommandGranulo {
public:
    using Inject = Engine::Di::Deps<FieldCreator, FieldProvider, GameBlockSpawner, ScoreManager, IBlockInputGate,
                                    FieldCellViewTriangulator, NextBlockCellViewTriangulator, FieldSettings,
                                    ISandColoringProvider, GoalController, MovesController,
                                    GravitySpeedCoefProviderAlpha, ColorsAmountProviderAlpha>;
    PrepareCurrentLevelCommandAlpha(std::shared_ptr<FieldCreator> fieldCreator,
                                    std::shared_ptr<FieldProvider> fieldProvider,
                                    std::shared_ptr<GameBlockSpawner> gameBlockSpawner,
                                    std::shared_ptr<ScoreManager> scoreManager,
                                    std::shared_ptr<IBlockInputGate> gameInput,
                                    std::shared_ptr<FieldCellViewTriangulator> fieldCellViewTriangulator,
                                    std::shared_ptr<NextBlockCellViewTriangulator> nextBlockCellViewTriangulator,
                                    std::shared_ptr<const FieldSettings> fieldSettings,
                                    std::shared_ptr<const ISandColoringProvider> sandSkinProvider,
                                    std::shared_ptr<GoalController> goalController,
                                    std::shared_ptr<MovesController> movesController,
                                    std::shared_ptr<GravitySpeedCoefProviderAlpha> gravitySpeedCoefProviderAlpha,
                                    std::shared_ptr<ColorsAmountProviderAlpha> colorsAmountProviderAlpha);

    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<GoalController> goalController_;
    std::shared_ptr<MovesController> movesController_;
    std::shared_ptr<GravitySpeedCoefProviderAlpha> gravitySpeedCoefProviderAlpha_;
    std::shared_ptr<ColorsAmountProviderAlpha> colorsAmountProviderAlpha_;
};

// The endless mode prepares like the base.
class PrepareCurrentLevelCommandBeta final : public PrepareCurrentLevelCommandGranulo {
public:
    using PrepareCurrentLevelCommandGranulo::PrepareCurrentLevelCommandGranulo;
};

// The shaped-field mode: the field's walls from the level picture, the drag spawner, and the
// score at zero, counting the new field's clears as in the other modes. The block input
// (the scene's drag-and-drop) is not touched.
class PrepareCurrentLevelCommandGamma final : public LevelBased::IPrepareCurrentLevelCommand {
public:
    using Inject = Engine::Di::Deps<GammaFieldCreator, ILevelPictureSource, FieldProvider, GammaBlockSpawner,
                                    FieldCellViewTriangulator, NextBlockCellViewTriangulator, FieldSettings,
                                    ISandColoringProvider, ScoreManager>;
    PrepareCurrentLevelCommandGamma(std::shared_ptr<GammaFieldCreator> fieldCreator,
                                    std::shared_ptr<ILevelPictureSource> levelPicture,
                                    std::shared_ptr<FieldProvider> fieldProvider,
                                    std::shared_ptr<GammaBlockSpawner> gameBlockSpawner,
                                    std::shared_ptr<FieldCellViewTriangulator> fieldCellViewTriangulator,
                                    std::shared_ptr<NextBlockCellViewTriangulator> nextBlockCellViewTriangulator,
                                    std::shared_ptr<const FieldSettings> fieldSettings,
                                    std::shared_ptr<const ISandColoringProvider> sandSkinProvider,
                                    std::shared_ptr<ScoreManager> scoreManager);

    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<GammaFieldCreator> fieldCreator_;
    std::shared_ptr<ILevelPictureSource> levelPicture_;
    std::shared_ptr<FieldProvider> fieldProvider_;
    std::shared_ptr<GammaBlockSpawner> gameBlockSpawner_;
    std::shared_ptr<const FieldSettings> fieldSettings_;
    LevelSkin skin_;
    std::shared_ptr<ScoreManager> scoreManager_;
};

}  // namespace Veltro::Granulo
