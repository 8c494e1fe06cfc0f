/*
 * Drives the debug panel and its hot keys through the executable and checks what they do to the
 * wallet, the level and the open windows. Scripts open the panel by its corner button or by a key
 * chord, pick a tab, then press that tab's buttons; the reported state shows the outcome. Most
 * runs switch the tools on with the debug option, and the last test leaves it out. A GranuloRun
 * keeps its saves between runs, so a test that needs a fresh first level makes a second one under
 * another name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/root/support/GranuloRun.h"

namespace Granulo::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Ctrl + Alt + a key, held for a tenth of a second from `at`.
std::string Chord(double at, const std::string& key) {
    // Both modifiers go down before the key and come up after it, so the key lands while they are
    // held. Chord(7.0, "D") presses them at 7.000000, D at 7.050000, and lets go at 7.100000.
    const std::string t = std::to_string(at), k = std::to_string(at + 0.05), up = std::to_string(at + 0.1);
    return t + " keydown LeftCtrl\n" + t + " keydown LeftAlt\n" + k + " key " + key + "\n" + up + " keyup LeftAlt\n" +
           up + " keyup LeftCtrl\n";
}

// Home, then the first level past its goal and instruction windows.
constexpr const char* StartFirstLevel = "3.0 press Play\n5.0 press Play\n";

// The game starts with 100 coins. One step down sets the amount to 5000 and two presses add it
// twice, which makes 10100. The second run uses the same game object, so it begins from that saved
// sum.
TEST(DebugFlow, TheCornerButtonOpensThePanelAndTheWalletPageAddsCoinsThatAreSaved) {
    GranuloRun game("DebugWallet");
    const RunResult run = game.Run({.frames = 720,
                                    .script = "3.0 press DebugButton\n"
                                              "3.5 press TabWallet\n"
                                              "4.0 press LessCoinAmount\n"  // 50000 -> 5000
                                              "4.5 press AddCoin\n"
                                              "5.0 press AddCoin\n",
                                    .screenshot = true,
                                    .debug = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& debug = run.state["debug"];
    EXPECT_EQ(debug["live"], true);
    EXPECT_EQ(debug["panelOpen"], true);
    EXPECT_THAT(debug["tabs"], ElementsAre("Game", "Saves", "Wallet", "Alpha", "Beta", "Gamma"));
    EXPECT_EQ(debug["tab"], "Wallet");
    EXPECT_EQ(run.state["wallet"]["Coin"], 100 + 2 * 5000);
    EXPECT_TRUE(CanPress(run.state, "DebugPanel", "RetrieveLife"));

    // The coins were saved; the amount typed stays for the next time.
    const RunResult next = game.Run({.frames = 600,
                                     .script = "3.0 press DebugButton\n3.5 press TabWallet\n4.0 press RetrieveCoin\n",
                                     .debug = true});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    // 10100 less 5000. The script never touches the amount here, so the result also proves that
    // 5000 was kept: the initial 50000 would not give this sum.
    EXPECT_EQ(next.state["wallet"]["Coin"], 100 + 5000);
    EXPECT_EQ(next.state["debug"]["tab"], "Wallet") << "the last tab opens again";
}

TEST(DebugFlow, TheModeTabEndsTheLevelAndTheHotKeysOpenThePanelAndFailTheLevel) {
    GranuloRun game("DebugLevel");
    const RunResult completed = game.Run({.frames = 1320,
                                          .script = std::string(StartFirstLevel) +
                                                    "8.0 press DebugButton\n"
                                                    "8.5 press TabAlpha\n"
                                                    "9.0 press Complete\n"
                                                    "9.5 press CloseDebugPanel\n",
                                          .debug = true});
    ASSERT_EQ(completed.exitCode, 0) << completed.output;
    EXPECT_THAT(WindowTypes(completed.state), Contains("LevelCompletingWindow"));
    EXPECT_EQ(completed.state["debug"]["panelOpen"], false);

    // A new name gives this part its own saves. The first run has already completed level 1, while
    // StartFirstLevel needs that level's two windows to press through.
    GranuloRun again("DebugHotKeys");
    // The first D chord opens the panel, the second closes it, and F then fails the level with the
    // panel shut.
    const RunResult failed = again.Run(
        {.frames = 1320, .script = std::string(StartFirstLevel) + Chord(7.0, "D") + Chord(8.0, "D") + Chord(9.0, "F"),
         .debug = true});
    ASSERT_EQ(failed.exitCode, 0) << failed.output;
    EXPECT_EQ(failed.state["debug"]["panelOpen"], false) << "opened and closed again";
    EXPECT_THAT(WindowTypes(failed.state), Contains("LevelFailingWindow"));
}

// The selector starts at 2 while level 1 is played, so one press on MoreGoToLevel makes the target
// 3.
TEST(DebugFlow, JumpingToALevelRestartsTheModeThereAndClosesThePanel) {
    GranuloRun game("DebugJump");
    const RunResult run = game.Run({.frames = 1320,
                                    .script = std::string(StartFirstLevel) +
                                              "8.0 press DebugButton\n"
                                              "8.5 press TabAlpha\n"
                                              "9.0 press MoreGoToLevel\n"  // 2 -> 3
                                              "9.5 press GoToLevel\n",
                                    .debug = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["debug"]["panelOpen"], false);
    EXPECT_EQ(run.state["game"]["level"], 3);
}

// Stays on the home window, where Alpha is the current mode. The four buttons must be out of reach
// on the Beta tab and within reach on the Alpha tab, even though no level has been started.
TEST(DebugFlow, OnlyTheCurrentModesTabEndsOrMovesItsLevel) {
    GranuloRun game("DebugOtherMode");
    for (const char* tab : {"TabBeta", "TabAlpha"}) {
        const RunResult run = game.Run(
            {.frames = 540, .script = std::string("3.0 press DebugButton\n3.5 press ") + tab + "\n", .debug = true});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The conversion to std::string matters: comparing two const char* values would compare
        // addresses, not text.
        const bool current = std::string(tab) == "TabAlpha";
        for (const char* button : {"Complete", "Fail", "Restart", "GoToLevel"})
            EXPECT_EQ(CanPress(run.state, "DebugPanel", button), current) << tab << " " << button;
    }
}

TEST(DebugFlow, WithoutTheFlagThereIsNoPanelNorHotKey) {
#ifndef NDEBUG
    // The skip returns from the test, so in a build without NDEBUG the checks below do not run.
    GTEST_SKIP() << "a debug build always has its tools";
#endif
    GranuloRun game("DebugAbsent");
    const RunResult keys = game.Run({.frames = 600, .script = Chord(3.0, "D")});
    ASSERT_EQ(keys.exitCode, 0) << keys.output;
    EXPECT_EQ(keys.state["debug"]["live"], false);
    EXPECT_EQ(keys.state["debug"]["panelOpen"], false);
    EXPECT_THAT(WindowTypes(keys.state), ElementsAre("HomeWindow"));

    // A press on a button that is not there ends the run with exit code 2 and names the button in
    // the output. The exit code checks in the other tests therefore also catch a script that
    // misses its button.
    const RunResult button = game.Run({.frames = 600, .script = "3.0 press DebugButton\n"});
    EXPECT_EQ(button.exitCode, 2) << "the corner button is gone";
    EXPECT_THAT(button.output, HasSubstr("DebugButton"));
}

}  // namespace
}  // namespace Granulo::Testing
