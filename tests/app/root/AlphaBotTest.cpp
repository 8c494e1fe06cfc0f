/*
 * Plays the first three Alpha levels to a win on the composed game, with presses for the windows
 * and a bot for the field. Every pass goes from goal explanation to reward, and the claim leads to
 * the next level's explanation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/field/model/Field.h"
#include "game/flow/modes/GameModesController.h"
#include "platform/di/Container.h"
#include "tests/app/root/support/BotPlayer.h"
#include "tests/app/root/support/ComposedGame.h"

namespace Veltro::Granulo {
namespace {

using Modes::GameModeType;
using Testing::BotPlayer;
using Testing::ComposedGame;

class AlphaBot : public ComposedGame {};

// The bot plays only through the pointer, as a player would; the whole run takes a few
// seconds of wall time.
TEST_F(AlphaBot, WinsTheFirstThreeLevelsFromAFreshStart) {
    Start();
    ASSERT_TRUE(PressWhenShown("Play", 6)) << "home";
    BotPlayer bot(*app_, input_, Mode(GameModeType::Alpha));
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(PressWhenShown("Play", 6)) << "goal explanation";
        // Level one alone has an instructions window, with a Play button of its own.
        if (level == 1) {
            ASSERT_TRUE(PressWhenShown("Play", 3)) << "instructions";
        }
        // Either result ends the wait, so a lost level fails at once and reports the goal, moves
        // and blocks instead of using up the time.
        RunUntil([&] { return IsOpen("LevelCompletingWindow") || IsOpen("LevelFailingWindow"); }, 240);
        const auto state = Dump()["level"];
        ASSERT_TRUE(IsOpen("LevelCompletingWindow"))
            << "goal " << state["goal"].dump() << ", moves " << state["moves"].dump() << ", blocks " << bot.BlocksPlaced();
        ASSERT_TRUE(PressWhenShown("Claim", 3));
        ASSERT_TRUE(RunUntil([&] { return !IsOpen("LevelCompletingWindow"); }, 3));
    }
    RunSeconds(1);
    // Three wins make level four current.
    EXPECT_EQ(Dump()["game"]["levels"]["Alpha"], 4);
}

}  // namespace
}  // namespace Veltro::Granulo
