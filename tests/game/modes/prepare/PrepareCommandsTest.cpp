#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/field/model/CellPool.h"
#include "game/field/model/DeepSearchPathFinder.h"
#include "game/field/model/FieldCreator.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/score/ScoreSave.h"
#include "game/field/score/ScoreSettings.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/update/PauseController.h"
#include "game/field/view/CellAnimationSettings.h"
#include "game/field/view/FieldCellViewTriangulator.h"
#include "game/field/view/NextBlockCellViewTriangulator.h"
#include "game/field/view/SandColoringProvider.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/modes/alpha/AlphaProviders.h"
#include "game/modes/goals/GoalController.h"
#include "game/modes/moves/MovesController.h"
#include "game/modes/prepare/PrepareCurrentLevelCommands.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Routine.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {
namespace {

// A skin of `sandSets` sand colours besides the wall set.
class Skin final : public ISandColoringProvider {
public:
    explicit Skin(int sandSets) {
        for (int i = 0; i <= sandSets; ++i) {
            CellColorsSet s;
            s.colorName = "C" + std::to_string(i);
            s.colors = {Engine::Color32{10, 20, 30, 255}, Engine::Color32{40, 50, 60, 255}};
            set.sets.push_back(s);
        }
        for (int form = 0; form < 7; ++form) {  // plain designs for the drag spawner
            BlockFormDesignRuntime design;
            design.blockFormDesignRows.assign(16, BlockFormDesignRow{std::vector<int>(16, 0)});
            set.blockFormDesigns.push_back({static_cast<BlockFormType>(form), {design}});
        }
    }
    const CellColoringSet& CurrentColoringSet() const override { return set; }
    CellColoringSet set;
};

struct Gate final : IBlockInputGate {
    void SetBlockInputEnabled(bool enabled) override { this->enabled = enabled; }
    bool enabled = true;
};
struct Painter final : IBlockCellPainter {
    void CalculateCellBlockColor(Block&) const override {}
};
struct LevelTwo final : ILevelNumberSource {
    int LevelNumber() const override { return 2; }
};

// The Alpha level source, both as the mode's level provider and its typed one.
class AlphaLevels final : public IAlphaLevelProvider, public LevelBased::ILevelProvider {
public:
    AlphaLevels() {
        config->levelData.modeData.movesAmount = 25;
        auto goal = std::make_unique<LinesGoalData>();
        goal->linesAmount = 6;
        config->levelData.modeData.goalData = GoalDataValue(std::move(goal));
        level = std::make_shared<LevelBased::Level<AlphaLevelData>>(3, config);
    }
    int CurrentLevelNumber() const override { return 3; }
    const std::shared_ptr<LevelBased::ILevel<AlphaLevelData>>& CurrentLevel() const override { return level; }
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> GetLevelByNumber(int) override { return level; }
    int PendingLevelNumber() const override { return 3; }
    const LevelBased::ILevelConfig<>& CurrentLevelConfig() const override { return *config; }

    std::shared_ptr<LevelBased::LevelConfig<AlphaLevelData>> config =
        std::make_shared<LevelBased::LevelConfig<AlphaLevelData>>();
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> level;
};

struct Picture final : ILevelPictureSource {
    // A wall two cells thick along the bottom and the left column.
    WallPictureAlpha CurrentLevelPicture() const override {
        return [](int x, int j) { return x == 0 || j < 2 ? 1.0f : 0.0f; };
    }
};

CellAnimationSettings Animations() {
    CellAnimationSettings a;
    const std::vector<Engine::Color32> two{{255, 255, 255, 255}, {0, 0, 0, 255}};
    for (CellAnimation* c : {&a.lineCompletingAnimation, &a.lineBeforeDisappearingAnimation,
                             &a.lineDisappearingAnimation, &a.landAnimation})
        c->colors = two;
    return a;
}

// The field side of a mode over a small field of 24 x 32 cells.
class PrepareTest : public ::testing::Test {
protected:
    PrepareTest() {
        Engine::Time::Reset();
        Engine::Random::InitState(11);
        settings->fieldParameters.widthX = 24;
        settings->fieldParameters.heightY = 32;
        settings->fieldParameters.blockSize = 2;
        updater = std::make_shared<FieldUpdater>(fieldProvider, std::make_shared<FieldUpdateSettings>(), routines,
                                                 std::make_shared<PauseController>(),
                                                 std::make_shared<FixedGravitySpeedCoefProvider>());
        score = std::make_shared<ScoreManager>(fieldProvider, std::make_shared<ScoreSettings>(), updater,
                                               std::make_shared<ScoreSave>());
        region.startLevel = 1;
        region.endLevel = 10;
        region.colorAmounts = 3;
        region.gravityCoef = 1.5f;
        region.movesCoef = 0.9f;
        alphaSettings->gravitySpeedCoefRanges = {region};
        GoalFactorConfig::Config = std::make_shared<GoalFactorConfig>();
        GoalFactorConfig::Config->factor = 1.0f;
    }
    ~PrepareTest() override {
        fieldProvider->Field.reset();
        GoalFactorConfig::Config.reset();
        Engine::Time::Reset();
    }

    std::shared_ptr<GameBlockSpawner> Spawner(std::shared_ptr<const IColorsAmountProvider> colors) {
        return std::make_shared<GameBlockSpawner>(settings, pool, std::make_shared<Painter>(),
                                                  std::make_shared<LevelTwo>(), std::move(colors));
    }
    PrepareCurrentLevelCommandBeta Beta(std::shared_ptr<GameBlockSpawner> spawner) {
        return PrepareCurrentLevelCommandBeta(creator, fieldProvider, std::move(spawner), score, gate, fieldPainter,
                                              nextPainter, settings, skin);
    }
    static void Run(LevelBased::IPrepareCurrentLevelCommand& command) {
        Engine::Task<void> done = command.Execute();
        ASSERT_TRUE(done.IsCompleted());
        done.Result();
    }

    std::shared_ptr<CellPool> pool = std::make_shared<CellPool>(4096);
    std::shared_ptr<FieldSettings> settings = std::make_shared<FieldSettings>();
    std::shared_ptr<FieldProvider> fieldProvider = std::make_shared<FieldProvider>();
    std::shared_ptr<FieldCreator> creator =
        std::make_shared<FieldCreator>(*pool, std::make_shared<DeepSearchPathFinder>());
    Engine::PlayerLoop loop;
    Engine::RoutineRunner routines{loop};
    std::shared_ptr<FieldUpdater> updater;
    std::shared_ptr<ScoreManager> score;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<FieldCellViewTriangulator> fieldPainter = std::make_shared<FieldCellViewTriangulator>(Animations());
    std::shared_ptr<NextBlockCellViewTriangulator> nextPainter =
        std::make_shared<NextBlockCellViewTriangulator>(*settings);
    std::shared_ptr<Skin> skin = std::make_shared<Skin>(4);
    std::shared_ptr<AlphaLevels> levels = std::make_shared<AlphaLevels>();
    std::shared_ptr<AlphaLevelBasedSettings> alphaSettings = std::make_shared<AlphaLevelBasedSettings>();
    RegionSettingsRange region;
    Engine::Di::Container container{"Alpha"};
};

TEST_F(PrepareTest, BetaBuildsAnEmptyFieldOfTheSettingsSizeWithAWaitingBlockAndInputOff) {
    auto spawner = Spawner(std::make_shared<FixedColorsAmountProvider>(4));
    score->CurrentValue = 120;
    auto command = Beta(spawner);
    Run(command);

    ASSERT_TRUE(fieldProvider->Field);
    const Field& field = *fieldProvider->Field;
    EXPECT_EQ(field.widthX, 24);
    EXPECT_EQ(field.heightY, 32);
    EXPECT_EQ(field.Block(), nullptr);
    ASSERT_TRUE(spawner->NextBlock());
    EXPECT_GE(spawner->NextBlock()->colorId, 1);
    EXPECT_LE(spawner->NextBlock()->colorId, 4);
    EXPECT_FALSE(gate->enabled);
    EXPECT_EQ(score->CurrentValue, 0);
    EXPECT_EQ(fieldPainter->GetCellColoringSet(), &skin->set);
    EXPECT_EQ(nextPainter->GetCellColoringSet(), &skin->set);

    const Field* first = fieldProvider->Field.get();
    Run(command);
    EXPECT_NE(fieldProvider->Field.get(), first);  // every level gets a new field
}

TEST_F(PrepareTest, MoreColoursThanTheEquippedSkinHoldsFailsAndKeepsThePreviousField) {
    auto colors = std::make_shared<FixedColorsAmountProvider>(4);
    auto command = Beta(Spawner(colors));
    Run(command);
    const Field* previous = fieldProvider->Field.get();

    colors->Set(5);
    Engine::Task<void> done = command.Execute();
    ASSERT_TRUE(done.IsCompleted());
    try {
        done.Result();
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Colors amount 5 is more than the coloring set holds (4)");
    }
    EXPECT_EQ(fieldProvider->Field.get(), previous);
}

TEST_F(PrepareTest, AlphaTakesTheRegionColoursFirstThenGoalMovesAndGravity) {
    auto colors = std::make_shared<ColorsAmountProviderAlpha>(levels, alphaSettings);
    auto spawner = Spawner(colors);
    auto goals = std::make_shared<GoalController>(std::make_shared<GoalFactory>(container), levels, alphaSettings,
                                                  std::make_shared<RemoteGoalFactorProvider>());
    container.Bind<FieldProvider>().FromInstance(fieldProvider);
    container.Bind<ScoreManager>().FromInstance(score);
    auto moves = std::make_shared<MovesController>(levels, alphaSettings, fieldProvider, updater,
                                                   std::make_shared<Engine::SignalBus>());
    auto gravity = std::make_shared<GravitySpeedCoefProviderAlpha>(levels, alphaSettings);
    PrepareCurrentLevelCommandAlpha command(creator, fieldProvider, spawner, score, gate, fieldPainter, nextPainter,
                                            settings, skin, goals, moves, gravity, colors);
    Run(command);

    EXPECT_EQ(colors->ColorsAmount(), 3);
    for (int i = 0; i < 30; ++i) {  // the region's three colours only
        ASSERT_LE(spawner->NextBlock()->colorId, 3);
        Run(command);
    }
    ASSERT_TRUE(goals->CurrentGoal());
    EXPECT_EQ(goals->CurrentGoal()->TargetValue(), 6);
    EXPECT_EQ(moves->CurrentMovesAmount, 22);  // 25 x 0.9, halves to even
    EXPECT_FLOAT_EQ(gravity->GravitySpeedCoef(), 1.5f);

    // The goal and the moves follow the new field.
    fieldProvider->Field->LineWasCompleted.Raise(40, 2);
    EXPECT_EQ(goals->CurrentGoal()->CurrentValue(), 1);
}

TEST_F(PrepareTest, AlphaRegionWithMoreColoursThanTheSkinIsRefusedBeforeTheGoal) {
    region.colorAmounts = 6;
    alphaSettings->gravitySpeedCoefRanges = {region};
    auto colors = std::make_shared<ColorsAmountProviderAlpha>(levels, alphaSettings);
    auto goals = std::make_shared<GoalController>(std::make_shared<GoalFactory>(container), levels, alphaSettings,
                                                  std::make_shared<RemoteGoalFactorProvider>());
    auto moves = std::make_shared<MovesController>(levels, alphaSettings, fieldProvider, updater,
                                                   std::make_shared<Engine::SignalBus>());
    PrepareCurrentLevelCommandAlpha command(creator, fieldProvider, Spawner(colors), score, gate, fieldPainter,
                                            nextPainter, settings, skin, goals, moves,
                                            std::make_shared<GravitySpeedCoefProviderAlpha>(levels, alphaSettings),
                                            colors);
    Engine::Task<void> done = command.Execute();
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_THROW(done.Result(), std::invalid_argument);
    EXPECT_FALSE(goals->CurrentGoal());
    EXPECT_FALSE(fieldProvider->Field);
}

TEST_F(PrepareTest, GammaShapesTheFieldByThePictureResetsTheScoreAndLeavesInputAlone) {
    auto gammaCreator = std::make_shared<GammaFieldCreator>(*pool, std::make_shared<DeepSearchPathFinder>());
    auto spawner = std::make_shared<GammaBlockSpawner>(settings, pool, std::make_shared<Painter>(),
                                                       std::make_shared<FixedColorsAmountProvider>(2));
    score->CurrentValue = 70;
    PrepareCurrentLevelCommandGamma command(gammaCreator, std::make_shared<Picture>(), fieldProvider, spawner,
                                            fieldPainter, nextPainter, settings, skin, score);
    Run(command);

    ASSERT_TRUE(fieldProvider->Field);
    Field& field = *fieldProvider->Field;
    EXPECT_EQ(field.widthX, 24);
    EXPECT_EQ(field.heightY, 32);
    const int bottom = field.heightY - 1;
    EXPECT_TRUE(field.CellsMatrix(bottom, 5)->isWall);
    EXPECT_TRUE(field.CellsMatrix(bottom - 1, 5)->isWall);
    EXPECT_FALSE(field.CellsMatrix(bottom - 2, 5)->isWall);
    EXPECT_TRUE(field.CellsMatrix(0, 0)->isWall);
    EXPECT_FALSE(field.CellsMatrix(0, 1)->isWall);
    ASSERT_TRUE(spawner->NextBlock());
    ASSERT_TRUE(spawner->SwitchBlock());
    EXPECT_LE(spawner->NextBlock()->colorId, 2);
    EXPECT_EQ(score->CurrentValue, 0);
    field.LineWasCompleted.Raise(240, 1);
    EXPECT_EQ(score->CurrentValue, 24) << "clears of the new field count";
    EXPECT_TRUE(gate->enabled);
    EXPECT_EQ(fieldPainter->GetCellColoringSet(), &skin->set);
}

}  // namespace
}  // namespace Veltro::Granulo
