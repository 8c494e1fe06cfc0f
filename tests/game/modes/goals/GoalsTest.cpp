/*
 * Runs goals against the real score manager, updater and goal controller, with only the level
 * source faked. Prepare puts a goal into the fake level, sets the factor and prepares score and
 * controller. Clear then raises the field's LineWasCompleted signal, which moves the goal's value.
 * GoalFactorConfig::Config is static state that the fixture sets up and clears around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/field/checkers/AlphaGoalsLevelCompletingChecker.h"
#include "game/field/checkers/LevelSignals.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/modes/goals/GoalController.h"
#include "game/modes/goals/GoalStyle.h"
#include "tests/game/field/update/LoopHarness.h"

namespace Veltro::Granulo {
namespace {

class FakeAlphaLevels final : public IAlphaLevelProvider {
public:
    int CurrentLevelNumber() const override { return 1; }
    const std::shared_ptr<LevelBased::ILevel<AlphaLevelData>>& CurrentLevel() const override { return level; }
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> GetLevelByNumber(int) override { return level; }

    // Builds a new config and level on each call, so goals set earlier are left untouched. The
    // config stays reachable so that a test can inspect the stored goal after the controller has
    // used it.
    void Set(GoalDataValue goal) {
        config = std::make_shared<LevelBased::LevelConfig<AlphaLevelData>>();
        config->levelData.modeData.goalData = std::move(goal);
        level = std::make_shared<LevelBased::Level<AlphaLevelData>>(1, config);
    }
    std::shared_ptr<LevelBased::LevelConfig<AlphaLevelData>> config;
    std::shared_ptr<LevelBased::ILevel<AlphaLevelData>> level;
};

// T has to be named by the caller, because it cannot be deduced from a lambda passed as a
// std::function.
template <class T>
GoalDataValue Goal(std::function<void(T&)> set) {
    auto data = std::make_unique<T>();
    set(*data);
    return GoalDataValue(std::move(data));
}
GoalDataValue Lines(int amount, GoalColorType color = GoalColorType::None) {
    return Goal<LinesGoalData>([&](LinesGoalData& d) { d.linesAmount = amount, d.goalColorType = color; });
}
GoalDataValue Grains(int amount, GoalColorType color = GoalColorType::None) {
    return Goal<SandGrainsGoalData>([&](SandGrainsGoalData& d) { d.sandGrainsAmount = amount, d.goalColorType = color; });
}
GoalDataValue Score(int amount) {
    return Goal<ScoreGoalData>([&](ScoreGoalData& d) { d.scorePointsAmount = amount; });
}

// The goal services of the mode container over a small field, the goal factor from the remote item.
class GoalsTest : public ::testing::Test {
protected:
    GoalsTest() {
        h.Draw(std::vector<std::string>(6, "...."));
        updater = std::make_shared<FieldUpdater>(h.provider, std::make_shared<FieldUpdateSettings>(), h.routines,
                                                 std::make_shared<PauseController>(),
                                                 std::make_shared<FixedGravitySpeedCoefProvider>());
        auto scoreSettings = std::make_shared<ScoreSettings>();
        scoreSettings->scoreModule = 1.0f;  // 10 points a cleared cell
        score = std::make_shared<ScoreManager>(h.provider, scoreSettings, updater,
                                               std::make_shared<ScoreSave>());
        container.Bind<FieldProvider>().FromInstance(h.provider);
        container.Bind<ScoreManager>().FromInstance(score);
        container.Bind<IAlphaLevelProvider>().FromInstance(levels);
        container.Bind<AlphaLevelBasedSettings>().FromInstance(settings);
        container.BindInterfacesTo<RemoteGoalFactorProvider>().AsSingle();
        container.Bind<GoalFactory>().To<GoalFactory>().AsSingle();
        container.BindInterfacesAndSelfTo<GoalController>().AsSingle();
        // The controller is resolved before the factor config exists, so building it must not need
        // the factor. Tests change the factor afterwards and expect the next Prepare to use it.
        controller = container.Resolve<GoalController>();
        GoalFactorConfig::Config = std::make_shared<GoalFactorConfig>();
        GoalFactorConfig::Config->factor = 1.0f;
    }
    // The config is static and would otherwise carry its factor over into whichever test runs
    // next.
    ~GoalsTest() override { GoalFactorConfig::Config.reset(); }

    // The factor and level must be in place before the controller prepares, since the target is
    // worked out from both at that point. The result refers to the controller's current goal, so
    // finish with it before preparing another. The return type is qualified because plain Goal
    // would find the function template above.
    const Granulo::Goal& Prepare(GoalDataValue goal, float factor = 1.0f) {
        GoalFactorConfig::Config->factor = factor;
        levels->Set(std::move(goal));
        score->Prepare();
        controller->Prepare();
        return *controller->CurrentGoal();
    }
    // Raises the signal directly and removes no cells, so the count may exceed the 24 cells of the
    // drawn field, as 640 does below.
    void Clear(int cells, int colorId) { h.field().LineWasCompleted.Raise(cells, colorId); }

    Testing::LoopHarness h;
    std::shared_ptr<FieldUpdater> updater;
    std::shared_ptr<ScoreManager> score;
    std::shared_ptr<FakeAlphaLevels> levels = std::make_shared<FakeAlphaLevels>();
    std::shared_ptr<AlphaLevelBasedSettings> settings = std::make_shared<AlphaLevelBasedSettings>();
    Engine::Di::Container container{"Alpha"};
    std::shared_ptr<GoalController> controller;
};

struct ScalingCase {
    const char* name;
    std::function<GoalDataValue()> goal;
    float factor;
    int expectedTarget;
};

class GoalScaling : public GoalsTest, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(GoalScaling, TargetIsTheStoredGoalTimesTheRemoteFactorRoundedHalvesToEven) {
    const ScalingCase& c = GetParam();
    EXPECT_EQ(Prepare(c.goal(), c.factor).TargetValue(), c.expectedTarget);
}

// Line and grain targets round to whole numbers: 5 x 1.5 = 7.5 gives 8, 3 x 1.5 = 4.5 gives 4, and
// 5 x 0.5 = 2.5 gives 2. Score targets round in steps of 10: 250 x 1.5 = 375 is 37.5 steps and
// gives 380, while 250 x 1.1 = 275 is 27.5 steps and gives 280.
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalScaling,
    ::testing::Values(ScalingCase{"LinesHalfUpToEven", [] { return Lines(5); }, 1.5f, 8},
                      ScalingCase{"LinesHalfDownToEven", [] { return Lines(3); }, 1.5f, 4},
                      ScalingCase{"GrainsHalfToEven", [] { return Grains(5); }, 0.5f, 2},
                      ScalingCase{"ScoreKeepsTheModulus", [] { return Score(250); }, 1.5f, 380},
                      ScalingCase{"ScoreModulusHalfToEven", [] { return Score(250); }, 1.1f, 280}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoalsTest, RepeatingALevelStartsAgainFromTheStoredGoal) {
    levels->Set(Lines(5));
    GoalFactorConfig::Config->factor = 1.5f;
    controller->Prepare();
    // If the first call wrote its scaled target back to the level, this one would compute 8 x 1.5
    // = 12 instead of 8 again.
    controller->Prepare();
    EXPECT_EQ(controller->CurrentGoal()->TargetValue(), 8);
    EXPECT_EQ(dynamic_cast<LinesGoalData*>(levels->config->levelData.modeData.goalData.Get())->linesAmount, 5);
}

// A region adds one line whatever its cell count, so two clears of 100 cells make 2. With a colour
// set, the region's colour id must match: id 3 counts for Blue3 and id 1 does not.
TEST_F(GoalsTest, LinesCountRegionsOfTheGoalColourOrEveryRegionForNone) {
    const auto& any = Prepare(Lines(5));
    Clear(100, 1);
    Clear(100, 3);
    EXPECT_EQ(any.CurrentValue(), 2);

    const auto& blue = Prepare(Lines(5, GoalColorType::Blue3));
    Clear(100, 1);
    EXPECT_EQ(blue.CurrentValue(), 0);
    Clear(100, 3);
    EXPECT_EQ(blue.CurrentValue(), 1);
}

TEST_F(GoalsTest, GrainsCountTheCellsOfTheRegionsAndTheRemainingNeverDropsBelowZero) {
    const auto& grains = Prepare(Grains(500, GoalColorType::Red1));
    int updates = 0;
    auto sub = controller->CurrentGoal()->WasUpdated().Subscribe([&] { ++updates; });
    Clear(300, 2);
    EXPECT_EQ(updates, 0);
    // The value keeps the full 640 although the target is 500; only the remaining amount shown as
    // text stops at 0.
    Clear(640, 1);
    EXPECT_EQ(grains.CurrentValue(), 640);
    EXPECT_TRUE(grains.IsCompleted()) << "one region is enough";
    EXPECT_EQ(grains.GetValueText(), "0");
    EXPECT_EQ(updates, 1);
}

TEST_F(GoalsTest, ScoreFollowsTheScoreManager) {
    const auto& points = Prepare(Score(1000));
    Clear(30, 2);
    EXPECT_EQ(points.CurrentValue(), score->CurrentValue);
    // 30 cells at 10 points each make 300, which leaves 700 of 1000.
    EXPECT_EQ(points.CurrentValue(), 300);
    EXPECT_EQ(points.GetValueText(), "700");
}

TEST_F(GoalsTest, AfterTheLevelEndsNothingCounts) {
    const auto& lines = Prepare(Lines(5));
    Clear(10, 1);
    controller->OnLevelEnding();
    Clear(10, 1);
    EXPECT_EQ(lines.CurrentValue(), 1);
    EXPECT_NE(controller->Goal(), nullptr) << "still readable by the result windows";

    // Score goals follow the score manager rather than counting regions, so the cut-off at level
    // end is checked for them separately.
    const auto& points = Prepare(Score(1000));
    controller->OnLevelEnding();
    Clear(30, 2);
    EXPECT_EQ(points.CurrentValue(), 0);
}

// An empty goal value is refused during preparation, before a level that could never be completed
// gets started.
TEST_F(GoalsTest, ALevelWithoutAGoalCannotBePrepared) {
    levels->Set(GoalDataValue{});
    EXPECT_THROW(controller->Prepare(), std::invalid_argument);
}

TEST_F(GoalsTest, TheCompletingCheckerFiresOnceWhenTheGoalIsReached) {
    auto bus = std::make_shared<Engine::SignalBus>();
    bus->DeclareSignal<LevelStarted>();
    bus->DeclareSignal<LevelCompleting>();
    AlphaGoalsLevelCompletingChecker checker(bus, controller);
    // No goal is prepared yet at this point, so the checker has to pick it up later. LevelStarted
    // is fired only after Prepare.
    checker.Initialize();
    int completings = 0;
    auto sub = bus->Subscribe<LevelCompleting>([&] { ++completings; });
    Prepare(Lines(2));
    bus->Fire(LevelStarted{});
    Clear(10, 1);
    EXPECT_EQ(completings, 0);
    Clear(10, 1);
    // This clear takes the goal past its target of 2, and the signal must not fire a second time.
    Clear(10, 1);
    EXPECT_EQ(completings, 1);
}

class Skin final : public ISandColoringProvider {
public:
    // The sets are indexed by colour id, so four entries are needed to reach id 3. Only that one
    // gets a name and a colour.
    Skin() {
        set.sets.resize(4);
        set.sets[3].colorName = "Blue";
        set.sets[3].uiColor = Engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    }
    const CellColoringSet& CurrentColoringSet() const override { return set; }
    CellColoringSet set;
};

TEST_F(GoalsTest, GoalTextsCarryColourAndSizeTags) {
    GoalStyleProvider style(std::make_shared<Skin>());
    const auto& blue = Prepare(Lines(5, GoalColorType::Blue3));
    Clear(10, 3);
    const std::string name = style.GetColorName(blue.ColorType());
    // The trailing space belongs to the name, so it can be put straight before the word, and a
    // goal without a colour leaves no stray gap.
    EXPECT_EQ(name, "Blue ");
    EXPECT_EQ(style.GetColorName(0), "");
    // One of five lines is done, so 4 remain, and 4 / 5 gives the 80 percent below. Colour
    // channels become two hex digits each: 0.5 x 255 = 127.5 is written as 80, which is 128.
    EXPECT_EQ(HighlightedGoalText(blue, Engine::Color(1.0f, 0.5f, 0.0f, 1.0f)), "<color=#FF8000FF>4</color>lines");
    EXPECT_EQ(SizedGoalText(blue, name, 120.0f, 87.5f), "<size=120%>4 <size=87.5%>Blue lines");
    EXPECT_EQ(PercentToFinish(blue), 80);

    const auto& points = Prepare(Score(30));
    Clear(10, 1);  // 100 points: past the target
    EXPECT_EQ(HighlightedGoalText(points, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f)), "<color=#00000000>0</color>points");
}

}  // namespace
}  // namespace Veltro::Granulo
