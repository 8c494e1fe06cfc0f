/*
 * Checks which level id, tutorial flag and attempt number belong to a running level number, and
 * the random generator behind the shuffled order. Tests build settings through MakeSettings, set
 * the cycling or random switches, and only then wrap them with MakeProvider and query by number.
 * Tutorials use up the first numbers, the main list follows, and numbers past its end repeat part
 * of it with a higher attempt. The last tests skip the order provider and draw from the random
 * classes directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelsTestSupport.h"
#include "game/flow/levels/LevelOrderProvider.h"
#include "game/flow/levels/SubtractiveRandom.h"

namespace Veltro::LevelBased {
namespace {

using Testing::MakeSettings;

struct Expected {
    int number;
    std::string id;
    bool tutorial;
    int attempt;
};

// Rows may skip numbers, because each query stands on its own. EXPECT lets the remaining rows run
// after a mismatch, and the level number in the message tells which row failed.
void ExpectOrder(LevelOrderProvider& provider, const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        const LevelOrder order = provider.GetLevelOrderByNumber(e.number);
        EXPECT_EQ(order.LevelId, e.id) << "level " << e.number;
        EXPECT_EQ(order.IsTutorial, e.tutorial) << "level " << e.number;
        EXPECT_EQ(order.AttemptNumber, e.attempt) << "level " << e.number;
    }
}

// Both providers receive the same settings object, so the random order and the plain order work
// from the same lists and switches.
LevelOrderProvider MakeProvider(std::shared_ptr<LevelBasedSettings<>> settings) {
    return LevelOrderProvider(std::make_shared<LevelsRandomOrderProvider>(settings), settings);
}

// With 2 tutorials and 5 main levels, number 8 is main position 6, the first past the end. Cycling
// from 3 repeats m3, m4, m5, so 8 gives m3 on attempt 2, and 11, three further on, gives m3 on
// attempt 3.
TEST(LevelOrderTest, TutorialsThenMainThenCyclingFromTheStartNumber) {
    auto settings = MakeSettings({"t1", "t2"}, {"m1", "m2", "m3", "m4", "m5"});
    settings->levelsOrder.cyclingEnabled = true;
    settings->levelsOrder.cyclingStartNumber = 3;
    auto provider = MakeProvider(settings);
    ExpectOrder(provider, {{1, "t1", true, 1},   {2, "t2", true, 1},   {3, "m1", false, 1},  {7, "m5", false, 1},
                           {8, "m3", false, 2},  {9, "m4", false, 2},  {10, "m5", false, 2}, {11, "m3", false, 3},
                           {12, "m4", false, 3}, {13, "m5", false, 3}});
}

// Number 7 is the first play of m5, and each later number adds one attempt: 100 is main position
// 98, so the attempt is 98 - 5 + 1 = 94.
TEST(LevelOrderTest, WithoutCyclingTheLastMainLevelRepeatsWithGrowingAttempts) {
    auto settings = MakeSettings({"t1", "t2"}, {"m1", "m2", "m3", "m4", "m5"});
    auto provider = MakeProvider(settings);
    ExpectOrder(provider, {{8, "m5", false, 2}, {9, "m5", false, 3}, {10, "m5", false, 4}, {100, "m5", false, 94}});
}

TEST(LevelOrderTest, PlainCyclingFromTheFirstMainLevelWithoutTutorials) {
    auto settings = MakeSettings({}, {"m1", "m2", "m3"});
    settings->levelsOrder.cyclingEnabled = true;
    auto provider = MakeProvider(settings);
    ExpectOrder(provider, {{1, "m1", false, 1}, {4, "m1", false, 2}, {5, "m2", false, 2}, {6, "m3", false, 2},
                           {7, "m1", false, 3}});
}

// The single tutorial serves level 1. Level 2 falls to an empty main list, which has nothing to
// repeat, so the query throws instead of returning an empty order.
TEST(LevelOrderTest, NoMainLevelsPastTheTutorialsIsAnError) {
    auto settings = MakeSettings({"t1"}, {});
    auto provider = MakeProvider(settings);
    EXPECT_EQ(provider.GetLevelOrderByNumber(1).LevelId, "t1");
    EXPECT_THROW(provider.GetLevelOrderByNumber(2), std::out_of_range);
}

TEST(LevelOrderTest, RandomRepetitionPermutesTheTailOfTheMainListInEachGroup) {
    auto settings = MakeSettings({"t1"}, {"m1", "m2", "m3", "m4"});
    settings->levelsOrder.cyclingEnabled = true;
    settings->levelsOrder.randomEnabled = true;
    settings->levelsOrder.randomStartNumber = 3;
    auto provider = MakeProvider(settings);

    std::map<std::string, int> plays;
    std::vector<std::string> ids;
    // Levels 1 to 5 play in list order, so 6 is the first random one. Starting at main number 3
    // leaves m3 and m4 to shuffle, hence groups of two: 6-7, 8-9, up to 24-25.
    for (int n = 6; n < 6 + 20; n += 2) {
        const LevelOrder a = provider.GetLevelOrderByNumber(n);
        const LevelOrder b = provider.GetLevelOrderByNumber(n + 1);
        EXPECT_EQ((std::set<std::string>{a.LevelId, b.LevelId}), (std::set<std::string>{"m3", "m4"}))
            << "group starting at " << n;
        for (const LevelOrder* o : {&a, &b}) {
            EXPECT_FALSE(o->IsTutorial);
            // The extra one is the ordered play of m3 or m4 before the random part, which was
            // attempt 1.
            EXPECT_EQ(o->AttemptNumber, ++plays[o->LevelId] + 1) << "one more than its random plays so far";
            ids.push_back(o->LevelId);
        }
    }

    // A fresh provider has to reproduce the whole sequence from the seed alone, without the
    // queries the first one has already answered.
    auto again = MakeProvider(settings);
    for (int i = 0; i < static_cast<int>(ids.size()); ++i)
        EXPECT_EQ(again.GetLevelOrderByNumber(6 + i).LevelId, ids[static_cast<std::size_t>(i)]) << "same seed, same order";
    EXPECT_EQ(provider.GetLevelOrderByNumber(6).LevelId, ids[0]) << "asking again changes nothing";
}

TEST(LevelOrderTest, RandomOrderDependsOnTheSeed) {
    std::vector<std::vector<int>> orders;
    for (int seed : {42, 7}) {
        auto settings = MakeSettings({}, {"m1", "m2", "m3", "m4", "m5", "m6"});
        settings->levelsOrder.randomSeed = seed;
        LevelsRandomOrderProvider random(settings);
        std::vector<int> order;
        // The random numbers start at 7, the first level after the six main ones, and twelve draws
        // are compared as a whole, since single draws may well agree between seeds.
        for (int n = 7; n < 7 + 12; ++n) order.push_back(random.GetRandomFor(n));
        orders.push_back(order);
    }
    EXPECT_NE(orders[0], orders[1]);
}

TEST(SubtractiveRandomTest, DrawsStayInRangeAndRepeatForASeed) {
    SubtractiveRandom a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Next(3, 9);
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
        EXPECT_EQ(x, b.Next(3, 9));
    }
    // The upper bound is exclusive, so a range one wide can give only its lower bound.
    EXPECT_EQ(SubtractiveRandom(1).Next(0, 1), 0);
    // The classic generator's first draws for seed 0.
    SubtractiveRandom zero(0);
    EXPECT_EQ(zero.Next(0, 2147483647), 1559595546);
    EXPECT_EQ(zero.Next(0, 2147483647), 1755192844);
}

}  // namespace
}  // namespace Veltro::LevelBased
