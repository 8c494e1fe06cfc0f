/*
 * Checks the authoring tools that sort, number, order, generate and rescale a list of Alpha
 * levels, all in memory. Small builders make levels and goals, a tool changes the settings object
 * in place, and the test reads the same object back. Generator and colour tests pass a random
 * source with a fixed seed, so their draws repeat from run to run. Expected amounts are worked out
 * again from the difficulty curve or written as literals with their rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/levels/AlphaLevelTools.h"
#include "app/levels/LevelListTools.h"
#include "platform/core/Math.h"
#include "tools/random/FastRandom.h"

namespace Veltro::Granulo::Authoring {
namespace {

using Level = LevelBased::LevelConfig<AlphaLevelData>;

// The defaults give a level with 25 moves and an empty goal value, so a test names only what it
// cares about. The id is taken as given: repeats, words and an empty id are allowed, and several
// tests depend on that.
Level Entry(std::string id, int moves = 25, GoalDataValue goal = {}) {
    Level level;
    level.levelId = std::move(id);
    level.areaId = "Area_01_Alpha";
    level.levelData.modeData.movesAmount = moves;
    level.levelData.modeData.goalData = std::move(goal);
    return level;
}

// A goal without a colour is the default; FixLevelColors leaves such a goal alone, while Fill asks
// three times as much of it.
GoalDataValue Lines(int amount, GoalColorType color = GoalColorType::None) {
    LinesGoalData goal;
    goal.linesAmount = amount;
    goal.goalColorType = color;
    return GoalDataValue::Make<LinesGoalData>(goal);
}

GoalDataValue Grains(int amount, GoalColorType color = GoalColorType::None) {
    SandGrainsGoalData goal;
    goal.sandGrainsAmount = amount;
    goal.goalColorType = color;
    return GoalDataValue::Make<SandGrainsGoalData>(goal);
}

GoalDataValue Score(int points) {
    ScoreGoalData goal;
    goal.scorePointsAmount = points;
    return GoalDataValue::Make<ScoreGoalData>(goal);
}

// Ids in list order with repeats kept, so one comparison checks order, count and content together.
std::vector<std::string> Ids(const AlphaLevelBasedSettings& s) {
    std::vector<std::string> ids;
    for (const auto& level : s.levelConfigs) ids.push_back(level.levelId);
    return ids;
}

// Null when the level has no goal or one of another kind, so it serves both as a test of the kind
// and as access. The pointer belongs to the level and lasts only as long as that level keeps its
// goal.
template <class T>
T* GoalOf(Level& level) {
    return dynamic_cast<T*>(level.levelData.modeData.goalData.Get());
}

// Ids that read as numbers go by value, so "07" lands between "2" and "10", where a text sort
// would put it first. The others follow in the order they had, "x" before the empty id.
TEST(LevelListTools, SortByIdPutsNumbersFirstAndKeepsTies) {
    AlphaLevelBasedSettings s;
    for (const char* id : {"10", "x", "2", "07", "2", "", "1"}) s.levelConfigs.push_back(Entry(id));
    // The two "2" entries have equal ids, so the move count is the only way to tell them apart: 1
    // for the first, 25 for the second. Finding 1 at index 1 afterwards shows the sort is stable.
    s.levelConfigs[2].levelData.modeData.movesAmount = 1;  // the first "2"
    SortById(s);
    EXPECT_EQ(Ids(s), (std::vector<std::string>{"1", "2", "2", "07", "10", "x", ""}));
    EXPECT_EQ(s.levelConfigs[1].levelData.modeData.movesAmount, 1);
}

TEST(LevelListTools, SetIdsAndMainOrderFollowTheList) {
    AlphaLevelBasedSettings s;
    for (const char* id : {"a", "b", "c", "d"}) s.levelConfigs.push_back(Entry(id));
    // Ids are overwritten by position, counting from 1, whatever they were before.
    SetIdsByOrder(s);
    EXPECT_EQ(Ids(s), (std::vector<std::string>{"1", "2", "3", "4"}));

    // The list is now 1, 2, 3, 4, 3. The main order takes each id once, in list order, and leaves
    // out "2" because the tutorial order has it; the earlier "9" is dropped, not merged.
    s.levelConfigs.push_back(Entry("3"));  // a repeat
    s.levelsOrder.tutorialLevelsOrder = {"2"};
    s.levelsOrder.mainLevelsOrder = {"9"};
    MakeMainOrderBasedOnTutorOrder(s);
    EXPECT_EQ(s.levelsOrder.mainLevelsOrder, (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(s.levelsOrder.tutorialLevelsOrder, (std::vector<std::string>{"2"}));
}

TEST(LevelListTools, AddNewLevelReplacesEveryEntryOfItsId) {
    AlphaLevelBasedSettings s;
    for (const char* id : {"1", "2", "1", "3"}) s.levelConfigs.push_back(Entry(id));
    // Both "1" entries go and the new one is put at the end, not in the place of either. That is
    // why the order becomes 2, 3, 1 and the last entry has 40 moves.
    AddNewLevel(s, Entry("1", 40));
    EXPECT_EQ(Ids(s), (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(s.levelConfigs.back().levelData.modeData.movesAmount, 40);
}

// Six levels, one tutorial and five main, with cycling and random repeats switched on. Level
// numbers 1 to 6 walk the tutorial order and then the main order; from 7 on the levels repeat.
class OrderedList : public ::testing::Test {
protected:
    OrderedList() {
        for (int i = 1; i <= 6; ++i) s.levelConfigs.push_back(Entry(std::to_string(i), 10 * i));
        s.levelsOrder.tutorialLevelsOrder = {"1"};
        s.levelsOrder.mainLevelsOrder = {"2", "3", "4", "5", "6"};
        s.levelsOrder.cyclingEnabled = true;
        s.levelsOrder.randomEnabled = true;
        // Counted from 1 within the main order, not by level number: the third of "2" to "6" is
        // "4".
        s.levelsOrder.randomStartNumber = 3;  // "4", "5", "6" repeat
    }
    AlphaLevelBasedSettings s;
};

TEST_F(OrderedList, GetLevelByFollowsTheLevelOrder) {
    EXPECT_EQ(GetLevelBy(s, 1).levelId, "1");
    EXPECT_EQ(GetLevelBy(s, 3).levelId, "3");
    EXPECT_EQ(GetLevelBy(s, 6).levelId, "6");
    // Seven is the first number past the six ordered levels, so it may give any of the repeating
    // ones but never "1", "2" or "3".
    const std::string repeated = GetLevelBy(s, 7).levelId;
    EXPECT_TRUE(repeated == "4" || repeated == "5" || repeated == "6") << repeated;

    // Index 1 of the main order is level number 3, as the single tutorial level comes first. An
    // order that names an id absent from the list must throw instead of giving some other level.
    s.levelsOrder.mainLevelsOrder[1] = "missing";
    EXPECT_THROW(GetLevelBy(s, 3), std::out_of_range);
}

TEST_F(OrderedList, RandomOrderRepeatsTheMainLevelsFromTheStartNumberInShuffledGroups) {
    // Nine ids make three whole groups of the three repeating levels. A set of three equal to "4",
    // "5", "6" means each came exactly once in its group, while their order inside it stays free.
    const std::vector<std::string> ids = RandomOrderFor(s, 9);
    ASSERT_EQ(ids.size(), 9u);
    for (std::size_t group = 0; group < 3; ++group) {
        const std::set<std::string> seen(ids.begin() + 3 * group, ids.begin() + 3 * group + 3);
        EXPECT_EQ(seen, (std::set<std::string>{"4", "5", "6"})) << "group " << group;
    }
    EXPECT_EQ(RandomOrderFor(s, 9), ids);  // seeded by the list
    // The random order starts right after the ordered levels, so its index 0 belongs to level
    // number 7.
    EXPECT_EQ(GetLevelBy(s, 7).levelId, ids[0]);
}

AlphaLevelBasedSettings GeneratorSettings() {
    AlphaLevelBasedSettings s;
    s.gravitySpeedCoefRanges = {RegionSettingsRange{1, 100000, 1.0f, 4, 1.0f}};
    s.functionStartPoint = 1.0f;
    s.functionK = 0.5f;
    s.functionPower = 0.5f;
    s.levelAmount = 60;
    s.movesPerValue = 20;
    s.sandGrainsPerValue = 300;
    s.pointsPerValue = 333;
    s.linesPerValue = 3;
    return s;
}

TEST(AlphaLevelGenerator, FillWritesNumberedLevelsWithAlternatingKindsOnTheCurve) {
    AlphaLevelBasedSettings s = GeneratorSettings();
    // An entry from before, to show that Fill replaces the list: 60 levels must remain, not 61,
    // and the first must have id "1".
    s.levelConfigs.push_back(Entry("old"));
    Tools::FastRandom random(7);
    AlphaLevelGenerator(s, random).Fill();

    ASSERT_EQ(s.levelConfigs.size(), 60u);
    std::set<GoalColorType> colors;
    std::set<std::string_view> kinds;
    std::string_view previous;
    for (int n = 1; n <= 60; ++n) {
        Level& level = s.levelConfigs[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(level.levelId, std::to_string(n));
        EXPECT_EQ(level.areaId, "Area_01_Alpha");
        const float d = GetDifficultyBaseOf(s, n);  // no spread
        // Moves come in fives. At difficulty 1.3, 26 / 5 = 5.2 rounds to 5, which gives 25 moves.
        EXPECT_EQ(level.levelData.modeData.movesAmount, 5 * Engine::Mathf::RoundToInt(20.0f * d / 5.0f));
        GoalData* goal = level.levelData.modeData.goalData.Get();
        ASSERT_NE(goal, nullptr);
        // Neighbouring levels must not share a goal kind, so each is compared with the one before
        // it.
        EXPECT_NE(goal->Kind(), previous);
        previous = goal->Kind();
        kinds.insert(goal->Kind());
        if (auto* lines = GoalOf<LinesGoalData>(level)) {
            const int base = Engine::Mathf::RoundToInt(3.0f * d);
            // The amount is rounded first and tripled after. At difficulty 1.3, 3.9 rounds to 4: 4
            // lines of one colour or 12 of any, where tripling first would give 11.7.
            EXPECT_EQ(lines->linesAmount, lines->goalColorType == GoalColorType::None ? 3 * base : base);
            colors.insert(lines->goalColorType);
        } else if (auto* grains = GoalOf<SandGrainsGoalData>(level)) {
            const int base = Engine::Mathf::RoundToInt(300.0f * d);
            EXPECT_EQ(grains->sandGrainsAmount, grains->goalColorType == GoalColorType::None ? 3 * base : base);
            colors.insert(grains->goalColorType);
        } else {
            // Only the score kind is left here, as the goal was checked for null and the two
            // others were ruled out. Points come in tens: 432.9 becomes 43 tens, so 430.
            const int points = GoalOf<ScoreGoalData>(level)->scorePointsAmount;
            EXPECT_EQ(points % 10, 0);
            EXPECT_EQ(points, 10 * Engine::Mathf::RoundToInt(333.0f * d / 10.0f));
        }
    }
    EXPECT_EQ(kinds.size(), 3u);
    // The region's four colours plus None, gathered from line and grain goals only, since a score
    // has no colour. Sixty levels with this seed are enough for all five to turn up.
    EXPECT_EQ(colors.size(), 5u);  // None included
}

TEST(AlphaLevelGenerator, SpreadStaysWithinTheDeviationAndZeroMovesPerValueGivesNoMoves) {
    AlphaLevelBasedSettings s = GeneratorSettings();
    // Scores may lie up to a fifth below or above the curve. Both moduli are 1, so no rounding to
    // fives or tens hides or widens that spread.
    s.deviation = 0.2f;
    s.movesPerValue = 0;
    s.movesModulus = 1;
    s.levelAmount = 40;
    s.pointsPerValue = 1000;
    s.scoreModulus = 1;
    Tools::FastRandom random(3);
    AlphaLevelGenerator generator(s, random);
    generator.Fill();
    std::set<int> scores;
    for (int n = 1; n <= 40; ++n) {
        Level& level = s.levelConfigs[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(level.levelData.modeData.movesAmount, 0);
        if (auto* score = GoalOf<ScoreGoalData>(level)) {
            const float base = 1000.0f * GetDifficultyBaseOf(s, n);
            // Floor and ceiling leave room for rounding to a whole number. With a base of 1500 the
            // score must lie from 1200 to 1800.
            EXPECT_GE(score->scorePointsAmount, std::floor(0.8f * base)) << n;
            EXPECT_LE(score->scorePointsAmount, std::ceil(1.2f * base)) << n;
            // The distance from the curve, not the score itself: scores differ from level to level
            // anyway, but without a spread their distances would all be 0.
            scores.insert(score->scorePointsAmount - Engine::Mathf::RoundToInt(base));
        }
    }
    EXPECT_GT(scores.size(), 3u);  // the spread is drawn, not fixed
    EXPECT_FALSE(generator.LastUsedKind().empty());
}

TEST(AlphaRescaling, GoalsAndMovesRoundHalvesToEven) {
    AlphaLevelBasedSettings s;
    s.goalsCoef = 1.5f;
    s.movesFactor = 0.5f;
    // Scores are rounded in units of ten, so halves are judged on the tens: 250 * 1.5 = 375 is
    // 37.5 tens and goes up to 38, while 230 * 1.5 = 345 is 34.5 tens and goes down to 34.
    s.scoreModulus = 10;
    s.levelConfigs.push_back(Entry("1", 25, Lines(5)));     // 7.5 -> 8
    s.levelConfigs.push_back(Entry("2", 35, Lines(3)));     // 4.5 -> 4
    s.levelConfigs.push_back(Entry("3", 30, Grains(101)));  // 151.5 -> 152
    s.levelConfigs.push_back(Entry("4", 26, Score(250)));   // 37.5 tens -> 380
    s.levelConfigs.push_back(Entry("5", 27, Score(230)));   // 34.5 tens -> 340
    s.levelConfigs.push_back(Entry("6", 1));                // no goal
    ChangeGoals(s);
    ChangeMoves(s);
    auto& l = s.levelConfigs;
    EXPECT_EQ(GoalOf<LinesGoalData>(l[0])->linesAmount, 8);
    EXPECT_EQ(GoalOf<LinesGoalData>(l[1])->linesAmount, 4);
    EXPECT_EQ(GoalOf<SandGrainsGoalData>(l[2])->sandGrainsAmount, 152);
    EXPECT_EQ(GoalOf<ScoreGoalData>(l[3])->scorePointsAmount, 380);
    EXPECT_EQ(GoalOf<ScoreGoalData>(l[4])->scorePointsAmount, 340);
    // A level without a goal is passed over and stays without one, but its moves are still
    // rescaled.
    EXPECT_EQ(l[5].levelData.modeData.goalData.Get(), nullptr);
    std::vector<int> moves;
    for (auto& level : l) moves.push_back(level.levelData.modeData.movesAmount);
    // Halved, the moves are 12.5, 17.5, 15, 13, 13.5 and 0.5. The halves go to the even neighbour:
    // 12, 18, 14 and 0. A single move can thus become none, as no lower limit applies.
    EXPECT_EQ(moves, (std::vector<int>{12, 18, 15, 13, 14, 0}));
}

TEST(AlphaRescaling, FixLevelColorsKeepsGoalsToTheirRegionsColours) {
    AlphaLevelBasedSettings s;
    // The ids are letters, so a level's region comes from its place in the list: "a" to "c" are
    // levels 1 to 3 with two colours, "d" to "f" fall under the region with four.
    s.gravitySpeedCoefRanges = {RegionSettingsRange{1, 3, 1.0f, 2, 1.0f}, RegionSettingsRange{4, 10, 1.0f, 4, 1.0f}};
    s.levelConfigs.push_back(Entry("a", 20, Lines(2, GoalColorType::Yellow4)));   // beyond 2: fixed
    s.levelConfigs.push_back(Entry("b", 20, Grains(9, GoalColorType::Green2)));   // within
    s.levelConfigs.push_back(Entry("c", 20, Grains(9, GoalColorType::Blue3)));    // beyond 2: fixed
    s.levelConfigs.push_back(Entry("d", 20, Lines(2, GoalColorType::Yellow4)));   // region of 4: kept
    s.levelConfigs.push_back(Entry("e", 20, Score(100)));
    s.levelConfigs.push_back(Entry("f", 20, Lines(2, GoalColorType::None)));
    Tools::FastRandom random(5);
    // Only ids whose colour was changed are returned, in list order. Score goals and goals without
    // a colour are neither changed nor reported.
    EXPECT_EQ(FixLevelColors(s, random), (std::vector<std::string>{"a", "c"}));
    auto& l = s.levelConfigs;
    // The replacement is drawn at random, so only its range is checked: one of the first region's
    // two colours, never None.
    for (GoalColorType fixed : {GoalOf<LinesGoalData>(l[0])->goalColorType, GoalOf<SandGrainsGoalData>(l[2])->goalColorType}) {
        EXPECT_GE(static_cast<int>(fixed), 1);
        EXPECT_LE(static_cast<int>(fixed), 2);
    }
    EXPECT_EQ(GoalOf<SandGrainsGoalData>(l[1])->goalColorType, GoalColorType::Green2);
    EXPECT_EQ(GoalOf<LinesGoalData>(l[3])->goalColorType, GoalColorType::Yellow4);
    EXPECT_EQ(GoalOf<LinesGoalData>(l[5])->goalColorType, GoalColorType::None);
}

}  // namespace
}  // namespace Veltro::Granulo::Authoring
