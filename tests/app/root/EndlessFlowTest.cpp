/*
 * Plays the endless mode, Beta in the state, through the executable: from home into a level, then
 * to failure, the way home and a later restart. Most tests shrink the field first, so that five
 * swiped blocks are enough to lose, and pass the changed assets on the command line. Coins, lives,
 * level numbers and the best score carry over between runs of one GranuloRun, so the expected sums
 * in a second run build on the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/app/root/support/FlowScripts.h"
#include "tests/app/root/support/GranuloRun.h"

namespace Granulo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The endless mode on a field of 40 x 64 cells, so that a few swiped blocks fill it.
std::filesystem::path SmallFieldAssets(const GranuloRun& game) {
    // The copy has to exist before its settings are replaced. The file is rewritten as a whole, so
    // the two field sizes are all it holds afterwards, and the unnamed stream closes it before the
    // path is returned.
    const auto assets = CopyAssets(game);
    std::ofstream(assets / "Settings/Granulo/FieldSettings.json", std::ios::trunc)
        << R"({"fieldParameters": {"heightY": 64, "widthX": 40}})";
    return assets;
}

// Endless from home, the instructions of the first level, the countdown, then swiped blocks.
std::string PlayEndless(int swipes) { return "3.0 press Endless\n4.0 press Play\n" + Swipes(7.5, swipes, 0.7); }

// The run ends at 1330 frames, about 11.1 s, with the failure window still open; the tests that
// leave it press a button at 11.5 s.
TEST(EndlessFlow, APaidLevelFailsIntoTheFailureWindow) {
    GranuloRun game("EndlessFails");
    const auto assets = SmallFieldAssets(game);
    const RunResult run = game.Run({.frames = 1330, .script = PlayEndless(5), .extraArguments = {"--assets", assets.string()}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("GameWindow", "LevelFailingWindow"));
    EXPECT_TRUE(CanPress(run.state, "LevelFailingWindow", "Home"));
    const auto& level = run.state["level"];
    EXPECT_FALSE(level["playing"]);
    EXPECT_GT(level["score"].get<int>(), 0) << "swiped rows score";
    // This is the first endless level of a new game, so its score is the best one.
    EXPECT_EQ(level["bestScore"], level["score"]);
    // The authored price is 30 coins; the failure window took a life when it opened.
    EXPECT_EQ(run.state["wallet"]["Coin"], 70);
    EXPECT_EQ(run.state["wallet"]["Life"], 4);
}

// Leaves the failure window by Home, checks what was counted and logged, then loses the second
// level in the same save to reach the survey.
TEST(EndlessFlow, TheFailureWindowGoesHomeOnTheNextLevel) {
    GranuloRun game("EndlessHome");
    const auto assets = SmallFieldAssets(game);
    const RunResult run = game.Run({.frames = 1450,
                                    .script = PlayEndless(5) + "11.5 press Home\n",
                                    .extraArguments = {"--assets", assets.string()}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("HomeWindow"));
    // Home belongs to the Alpha mode again, although Beta was the mode just played.
    EXPECT_EQ(run.state["game"]["mode"], "Alpha");
    // A failed endless level still counts: the next one is the second.
    EXPECT_EQ(run.state["game"]["levels"]["Beta"], 2);
    EXPECT_EQ(run.state["game"]["totalLevel"], 2);
    // Still 4 as with the failure window open: going home does not take a second life.
    EXPECT_EQ(run.state["wallet"]["Life"], 4);
    const std::string log = ReadLog(game);
    EXPECT_THAT(log, HasSubstr("Brakka game started: 10001"));
    EXPECT_THAT(log, HasSubstr("Brakka game finished: 10001 lost"));
    EXPECT_THAT(log, HasSubstr("Brakka event: OOS_10001"));

    // Past the first level the failure window asks for the level survey; an answer pays a coin.
    const RunResult survey = game.Run({.frames = 1450,
                                       .script = "3.0 press Endless\n" + Swipes(6.5, 5, 0.7) + "11.5 press Like\n",
                                       .extraArguments = {"--assets", assets.string()}});
    ASSERT_EQ(survey.exitCode, 0) << survey.output;
    EXPECT_THAT(WindowTypes(survey.state), ElementsAre("GameWindow", "LevelFailingWindow"));
    EXPECT_TRUE(CanPress(survey.state, "LevelFailingWindow", "Dislike"));
    // The 70 coins left by the first level, less the price of the second, plus the coin for the
    // answer: 41.
    EXPECT_EQ(survey.state["wallet"]["Coin"], 70 - 30 + 1);
}

TEST(EndlessFlow, TheBestScoreOutlivesARestartAndGravityRisesInPlay) {
    GranuloRun game("EndlessBest");
    const auto assets = SmallFieldAssets(game);
    const RunResult first = game.Run({.frames = 1450,
                                      .script = PlayEndless(5) + "11.5 press Home\n",
                                      .extraArguments = {"--assets", assets.string()}});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_THAT(WindowTypes(first.state), ElementsAre("HomeWindow"));

    // A new start of the game; no swipes this time.
    const RunResult second = game.Run({.frames = 1300, .script = "3.0 press Endless\n", .extraArguments = {"--assets", assets.string()}});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.state["save"]["loadedAtStart"], true);
    const auto& level = second.state["level"];
    EXPECT_TRUE(level["playing"]) << "no instructions past the first level";
    EXPECT_EQ(level["score"], 0);
    EXPECT_GT(level["bestScore"].get<int>(), 0);
    EXPECT_EQ(level["topPercent"], "0%") << "far below the authored mean of 50";
    // The coefficient has to have risen above 1, but by less than 0.2 in this short stretch of
    // play.
    const double gravity = level["gravityCoef"].get<double>();
    EXPECT_GT(gravity, 1.0);
    EXPECT_LT(gravity, 1.2);
    // Both levels were paid for: 100 - 30 - 30 = 40.
    EXPECT_EQ(second.state["wallet"]["Coin"], 40) << "30 coins a level";
}

// Uses the authored field and no swipes, since the charge falls at the start of a level. Play is
// not pressed, which leaves the instruction window open when the run ends at about 5.8 s.
TEST(EndlessFlow, AFreeProfileStartsWithoutCharging) {
    GranuloRun game("EndlessFree");
    const RunResult run = game.Run({.frames = 700, .script = "3.0 press Endless\n", .remoteProfile = "FreeEndless", .screenshot = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["game"]["mode"], "Beta");
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("GameWindow", "InstructionWindowGranulo"));
    EXPECT_EQ(run.state["wallet"]["Coin"], 100);
    EXPECT_EQ(run.state["wallet"]["Survival"], 0);
    EXPECT_EQ(run.state["level"]["levelId"], "1");
}

}  // namespace
}  // namespace Granulo::Testing
