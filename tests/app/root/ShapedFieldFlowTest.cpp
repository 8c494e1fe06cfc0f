#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/app/root/support/FlowScripts.h"
#include "tests/app/root/support/GranuloRun.h"

namespace Granulo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Where the authored stage puts things on the 621 x 1344 headless screen (the dump's
// level.screen tells the same): the next block's picture and points on the first picture's field.
constexpr Point NextBlock{225, 1092};
constexpr Point AboveTheField{560, 300};
constexpr Point OnTheLeftWall{175, 935};
constexpr Point LowInTheFunnel{310, 845};

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The next block's picture back in its card: its centre 11 pixels below the card's.
bool PictureAtHome(const nlohmann::json& level) {
    if (!level.contains("screen")) return false;
    const Point picture = Centre(level["screen"]["next"]);
    const Point card = Centre(level["screen"]["nextCard"]);
    return Distance(picture, {card.x, card.y + 11}) < 1.0;
}

// Shapes from home and a drag while the first level's instructions cover the stage; the
// countdown; then a drop above the field, one onto a wall, the switch, and a drop low in the
// funnel of the first picture.
std::string ShapesScript() {
    return "3.0 press Shapes\n" + DragLine(3.6, NextBlock, LowInTheFunnel) + "4.0 press Play\n" +
           DragLine(8.0, NextBlock, AboveTheField) +
           DragLine(9.0, NextBlock, OnTheLeftWall) + "10.0 press Switch\n" + DragLine(10.5, NextBlock, LowInTheFunnel);
}

TEST(ShapedFieldFlow, RefusedDropsFlyBackTheSwitchSwapsAndADroppedBlockClears) {
    // Each moment from a first start of the game, so that all see the same blocks.
    const std::string script = ShapesScript();
    auto at = [&](long frames, bool screenshot = false) {
        GranuloRun game("ShapesPlay" + std::to_string(frames));
        RunResult run = game.Run({.frames = frames, .script = script, .screenshot = screenshot});
        run.output += ReadLog(game);
        return run;
    };
    // Play has begun; nothing dragged yet.
    const RunResult before = at(950);
    ASSERT_EQ(before.exitCode, 0) << before.output;
    const auto& start = before.state["level"];
    EXPECT_EQ(start["picture"], "Levels/Gamma/01.png");
    EXPECT_TRUE(start["playing"]);
    EXPECT_TRUE(PictureAtHome(start));
    for (const auto& row : start["field"]["rows"])
        EXPECT_EQ(row.get<std::string>().find_first_not_of(".#"), std::string::npos) << "nothing dropped through the window";
    const std::string next = start["next"], other = start["switch"];

    // Right after the drop onto the wall: on its way back, nothing placed.
    const RunResult flying = at(1115, true);
    ASSERT_EQ(flying.exitCode, 0) << flying.output;
    const auto& during = flying.state["level"];
    EXPECT_FALSE(during["dragging"]);
    EXPECT_FALSE(PictureAtHome(during));
    EXPECT_EQ(during["next"], next);
    EXPECT_EQ(during["switch"], other);
    EXPECT_EQ(during["field"]["rows"], start["field"]["rows"]) << "nothing was put on the field";

    // Home again, then switched.
    const RunResult switched = at(1250);
    ASSERT_EQ(switched.exitCode, 0) << switched.output;
    EXPECT_TRUE(PictureAtHome(switched.state["level"]));
    EXPECT_EQ(switched.state["level"]["next"], other);
    EXPECT_EQ(switched.state["level"]["switch"], next);

    // The switched-in block went onto the field, fell into the funnel and cleared.
    const RunResult cleared = at(1800, true);
    ASSERT_EQ(cleared.exitCode, 0) << cleared.output;
    const auto& level = cleared.state["level"];
    EXPECT_EQ(level["next"], next) << "the block switched away waits again";
    EXPECT_GT(level["score"].get<int>(), 0);
    EXPECT_TRUE(level["playing"]);
    EXPECT_THAT(WindowTypes(cleared.state), ElementsAre("GameWindow"));
    EXPECT_THAT(cleared.output, HasSubstr("Brakka game started: 1"));
}

// A first picture with one pocket that only the flat I fits into, once.
std::filesystem::path NoRoomAssets(const GranuloRun& game) {
    const auto assets = CopyAssets(game);
    std::filesystem::copy_file(GRANULO_SOURCE_DIR "/tests/app/root/data/ShapedFieldNoRoom.png",
                               assets / "Levels/Gamma/NoRoom.png");
    const auto settings = assets / "Settings/Gamma/GammaLevelBasedSettings.json";
    std::ifstream in(settings);
    nlohmann::json json = nlohmann::json::parse(in);
    json["levelConfigs"][0]["levelData"]["modeData"]["tex"] = "Levels/Gamma/NoRoom.png";
    std::ofstream(settings, std::ios::trunc) << json.dump(2);
    return assets;
}

// Seed 5 waits an L and the flat I: switch to the I and drop it into the pocket.
std::string NoRoomScript() {
    return "3.0 press Shapes\n4.0 press Play\n8.0 press Switch\n" + DragLine(8.5, NextBlock, {310, 832});
}

TEST(ShapedFieldFlow, TheLevelEndsWhenNothingFits) {
    GranuloRun game("ShapesNoRoom");
    const auto assets = NoRoomAssets(game);
    const RunResult run = game.Run({.frames = 1330, .script = NoRoomScript(), .seed = 5, .screenshot = true,
                                    .extraArguments = {"--assets", assets.string()}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(WindowTypes(run.state), ElementsAre("GameWindow", "LevelFailingWindow"));
    const auto& level = run.state["level"];
    EXPECT_EQ(level["picture"], "Levels/Gamma/NoRoom.png");
    EXPECT_EQ(level["next"], "L") << "the I went into the pocket";
    EXPECT_FALSE(level["playing"]);
    EXPECT_EQ(run.state["wallet"]["Life"], 4) << "the failure window takes a life";
    EXPECT_THAT(ReadLog(game), HasSubstr("Brakka game finished: 1 lost"));
}

TEST(ShapedFieldFlow, AfterTheEndTheNextStartHasTheNextPicture) {
    GranuloRun game("ShapesNextPicture");
    const auto assets = NoRoomAssets(game);
    const RunResult home = game.Run({.frames = 1500, .script = NoRoomScript() + "11.5 press Home\n", .seed = 5,
                                     .extraArguments = {"--assets", assets.string()}});
    ASSERT_EQ(home.exitCode, 0) << home.output;
    EXPECT_THAT(WindowTypes(home.state), ElementsAre("HomeWindow"));
    EXPECT_EQ(home.state["game"]["mode"], "Alpha");
    EXPECT_EQ(home.state["game"]["levels"]["Gamma"], 2);

    // A new start of the game.
    const RunResult next = game.Run({.frames = 900, .script = "3.0 press Shapes\n", .extraArguments = {"--assets", assets.string()}});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.state["level"]["levelId"], "02");
    EXPECT_EQ(next.state["level"]["picture"], "Levels/Gamma/02.png");
    EXPECT_TRUE(next.state["level"]["playing"]) << "no instructions past the first level";
}

}  // namespace
}  // namespace Granulo::Testing
