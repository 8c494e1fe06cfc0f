/*
 * Plays the goal mode by starting the real executable with timed scripts and checking the state it
 * reports at the end. Game prepares a run folder with edited copies of the assets, Edit can change
 * further settings, and Run then starts the executable on them. Runs within one test share the
 * same game object, so a lost life carries over to the next run. Script times are in seconds and
 * frames count at 120 a second, so the frame budget decides at which point of the script the state
 * is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/root/support/GranuloRun.h"

namespace Granulo::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The goal mode through the executable's scripts. The assets are the authored ones with a
// short first level (two moves) that may be revived, so a level is lost in a few seconds.
class AlphaScript : public ::testing::Test {
protected:
    // Has to come first in a test: Edit, Run and Analytics work through game_ and assets_, which
    // are empty until then. The copy has no overwrite option, so it throws if a target file is
    // already there, and the edits follow it because they rewrite the copied files.
    GranuloRun& Game(const std::string& name) {
        game_ = std::make_unique<GranuloRun>(name);
        assets_ = game_->Folder() / "assets";
        std::filesystem::copy(GRANULO_SOURCE_DIR "/assets", assets_, std::filesystem::copy_options::recursive);
        Edit("Settings/Alpha/AlphaLevelBasedSettings.json",
             [](nlohmann::json& levels) { levels["levelConfigs"][0]["levelData"]["modeData"]["movesAmount"] = 2; });
        Edit("Settings/Alpha/ReviveSettings.json", [](nlohmann::json& revive) { revive["firstLevelToShow"] = 1; });
        return *game_;
    }
    RunResult Run(RunOptions options) {
        options.extraArguments.push_back("--assets");
        options.extraArguments.push_back(assets_.string());
        return game_->Run(options);
    }
    // Parses the whole file before reopening it with trunc. The unnamed output stream closes at
    // the end of its statement, so the text is on disk before the next run starts. A missing or
    // malformed file makes the parse throw, but a misspelt key in a change does not: operator[] on
    // a mutable json object simply adds it.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json json;
        std::ifstream(assets_ / file) >> json;
        change(json);
        std::ofstream(assets_ / file, std::ios::trunc) << json.dump(2);
    }
    // A log that does not exist gives an empty list rather than an error.
    std::vector<std::string> Analytics() const {
        std::vector<std::string> lines;
        std::ifstream in(game_->DataFolder() / "analytics.log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Home, the goal explanation and the first level's instructions, then two swipe drops.
    static constexpr const char* LoseTheFirstLevel =
        "3.0 press Play\n"
        "4.5 press Play\n"
        "5.5 press Play\n"
        "9.0 down 310 560\n9.01 move 310 620\n9.02 move 310 780\n9.03 up 310 780\n"
        "12.0 down 310 560\n12.01 move 310 620\n12.02 move 310 780\n12.03 up 310 780\n";

    std::unique_ptr<GranuloRun> game_;
    std::filesystem::path assets_;
};

// The first run ends at 2300 frames, about 19.2 s, while the offer is still open. The second plays
// the same loss and accepts at 19.5 s, frame 2340, which leaves 160 frames for the level to go on.
TEST_F(AlphaScript, RevivesForCoinsUnderTheAuthoredProfile) {
    Game("AlphaCoinRevive");
    const RunResult offer = Run({.frames = 2300, .script = LoseTheFirstLevel, .screenshot = true});
    ASSERT_EQ(offer.exitCode, 0) << offer.output;
    EXPECT_THAT(WindowTypes(offer.state), ElementsAre("GameWindow", "ReviveWindow"));
    EXPECT_EQ(offer.state["revive"]["window"]["panel"], "Coins");
    EXPECT_EQ(offer.state["revive"]["window"]["title"], "Out of moves");
    EXPECT_EQ(offer.state["lives"]["count"], 4);

    const RunResult revived =
        Run({.frames = 2500, .script = std::string(LoseTheFirstLevel) + "19.5 press Affordable\n"});
    ASSERT_EQ(revived.exitCode, 0) << revived.output;
    EXPECT_THAT(WindowTypes(revived.state), ElementsAre("GameWindow"));
    // The two drops used up both moves, so the 10 left come from the revive.
    EXPECT_EQ(revived.state["level"]["moves"]["left"], 10);
    EXPECT_EQ(revived.state["level"]["playing"], true);
    EXPECT_EQ(revived.state["wallet"]["Coin"], 0);
    EXPECT_THAT(Analytics(), Contains("event Revive_1"));
}

TEST_F(AlphaScript, RevivesByVideoWithCoinsOffAndDeclinesWithTheWarning) {
    Game("AlphaVideoRevive");
    const std::string lose = LoseTheFirstLevel;
    const RunResult revived = Run({.frames = 2500,
                                   .script = lose + "19.5 press ActionButton\n",
                                   .outcomes = R"({"ads": ["watched"]})",
                                   .remoteProfile = "CoinsOff"});
    ASSERT_EQ(revived.exitCode, 0) << revived.output;
    EXPECT_THAT(WindowTypes(revived.state), ElementsAre("GameWindow"));
    EXPECT_EQ(revived.state["level"]["moves"]["left"], 10);
    EXPECT_EQ(revived.state["lives"]["count"], 5) << "the life of the offer comes back";
    EXPECT_EQ(revived.state["standIns"]["adsShown"], 1);

    // Ends at about 20.4 s, after one press: the first decline keeps the offer open and adds the
    // warning. The run below presses again at 20.5 s, and that second press gives the level up.
    const RunResult warned =
        Run({.frames = 2450, .script = lose + "19.5 press RetryButton\n", .remoteProfile = "CoinsOff"});
    ASSERT_EQ(warned.exitCode, 0) << warned.output;
    EXPECT_EQ(warned.state["revive"]["window"]["panel"], "Video");
    EXPECT_EQ(warned.state["revive"]["window"]["warning"], true);

    const RunResult declined = Run({.frames = 2700,
                                    .script = lose + "19.5 press RetryButton\n20.5 press RetryButton\n",
                                    .remoteProfile = "CoinsOff"});
    ASSERT_EQ(declined.exitCode, 0) << declined.output;
    EXPECT_THAT(WindowTypes(declined.state), ElementsAre("GameWindow", "GoalExplanationWindow"));
    EXPECT_EQ(declined.state["level"]["moves"]["left"], 2) << "the level again";
    EXPECT_EQ(declined.state["game"]["level"], 1);
}

// Lives refill by the wall clock: a life lost at 10:00 is back half an hour later.
TEST_F(AlphaScript, ALostLifeRefillsByTheClockAndTheHomeTimerShowsIt) {
    Game("AlphaLifeRefill");
    // Replaces the 1 that Game wrote. Level 1 now lies below the first level with an offer, so the
    // loss leads to a window with a Home button and no revive comes between.
    Edit("Settings/Alpha/ReviveSettings.json", [](nlohmann::json& revive) { revive["firstLevelToShow"] = 5; });
    const RunResult lost = Run({.frames = 2400,
                                .script = std::string(LoseTheFirstLevel) + "19.5 press Home\n",
                                .now = "2026-03-02T10:00:00Z"});
    ASSERT_EQ(lost.exitCode, 0) << lost.output;
    EXPECT_THAT(WindowTypes(lost.state), ElementsAre("HomeWindow"));
    EXPECT_EQ(lost.state["lives"]["count"], 4);

    const RunResult waiting = Run({.frames = 600, .now = "2026-03-02T10:20:00Z"});
    ASSERT_EQ(waiting.exitCode, 0) << waiting.output;
    EXPECT_EQ(waiting.state["lives"]["count"], 4);
    // The clock restarted when the full lives lost one, some seconds into the first run.
    const int left = waiting.state["lives"]["secondsToNextLife"];
    // A life lost at 10:00:15, say, is due at 10:30:15; read at 10:20:05, that leaves 610 s,
    // inside both bounds.
    EXPECT_GT(left, 10 * 60);
    EXPECT_LT(left, 10 * 60 + 30);
    char seconds[8];
    // The label runs one second ahead of the whole seconds left: 604 s reads 10:05. The bounds
    // above keep left % 60 between 1 and 29, so adding one cannot reach 60.
    std::snprintf(seconds, sizeof seconds, "%02d", left % 60 + 1);
    EXPECT_EQ(waiting.state["lives"]["homeTimer"],
              std::string("<mspace=0.64em>10</mspace>:<mspace=0.64em>") + seconds + "</mspace>");

    const RunResult refilled = Run({.frames = 600, .now = "2026-03-02T10:31:00Z"});
    ASSERT_EQ(refilled.exitCode, 0) << refilled.output;
    EXPECT_EQ(refilled.state["lives"]["count"], 5);
    EXPECT_EQ(refilled.state["lives"]["homeTimer"], "Full");
}

}  // namespace
}  // namespace Granulo::Testing
