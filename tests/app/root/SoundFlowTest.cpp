/*
 * Plays the whole composed game headless, with a bot at the controls, and checks which clips and
 * music it would have played. The helpers walk from home into a level, flip switches in the
 * settings window and sum clip counts from the dump. One test follows landings, slams and clears
 * up to the end of a level. The other turns sound and music off, restarts from the save to see
 * both still off, then turns them back on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "game/flow/core/GameModeType.h"
#include "platform/di/Container.h"
#include "tests/app/root/support/BotPlayer.h"
#include "tests/app/root/support/ComposedGame.h"

namespace Veltro::Granulo {
namespace {

using Modes::GameModeType;
using Testing::BotPlayer;

// What the game plays, read from the dump's audio section: a headless run is silent but
// keeps count of every clip it would have played.
class SoundFlow : public Testing::ComposedGame {
protected:
    void Home() { ASSERT_TRUE(RunUntil([&] { return IsOpen("HomeWindow"); }, 6)); }
    // Play on home, through the goal explanation (and the first level's instructions).
    void PlayLevel() {
        ASSERT_TRUE(PressWhenShown("Play")) << "home";
        ASSERT_TRUE(PressWhenShown("Play", 3)) << "goal explanation";
        // The instructions window comes on the first level alone; waiting for its Play press on a
        // later one would fail the test.
        if (Dump()["game"]["totalLevel"] == 1) {
            ASSERT_TRUE(PressWhenShown("Play", 3)) << "instructions";
        }
        ASSERT_TRUE(RunUntil([&] { return Dump()["level"]["playing"] == true; }, 6)) << "countdown";
    }
    // Each press flips a switch, so a second call with the same names undoes the first.
    void Switch(const std::vector<std::string>& switches) {
        ASSERT_TRUE(PressWhenShown("Settings", 3));
        for (const std::string& name : switches) ASSERT_TRUE(PressWhenShown(name, 3)) << name;
        ASSERT_TRUE(PressWhenShown("Close", 3));
        ASSERT_TRUE(RunUntil([&] { return !IsOpen("SettingsWindow"); }, 3));
    }
    // Times clips whose names start with `prefix` were heard.
    int Heard(const std::string& prefix) {
        // Kept in a named local because items() refers to the json it walks, which must outlive
        // the loop.
        const nlohmann::json heard = Dump()["audio"]["heard"];
        int n = 0;
        for (const auto& [clip, count] : heard.items())
            if (clip.starts_with(prefix)) n += count.get<int>();
        return n;
    }
    int Landings() { return Heard("land") + Heard("slam"); }
    bool MusicHeard() { return Dump()["audio"]["music"]["heard"] == true; }
    // The save is packed on a pool thread and stored on a later frame.
    void WaitForSaveAfter(const std::vector<std::uint8_t>& before) {
        // The sleep gives the pool thread real time and the frame lets the result be stored. After
        // 1000 rounds, at least two seconds, the wait gives up.
        for (int i = 0; i < 1000; ++i) {
            if (files_->Exists("data/save.dat") && files_->ReadAllBytes("data/save.dat") != before) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            app_->RunFrames(1);
        }
        FAIL() << "the save was not written";
    }
    // Empty when there is no save yet, so the first one written already counts as a change.
    std::vector<std::uint8_t> SaveBytes() {
        return files_->Exists("data/save.dat") ? files_->ReadAllBytes("data/save.dat") : std::vector<std::uint8_t>{};
    }
};

TEST_F(SoundFlow, LandingsAndClearsAreHeardOverTheLoopingTheme) {
    Start();
    Home();
    const auto audio = Dump()["audio"];
    EXPECT_EQ(audio["music"]["clip"], "theme");
    EXPECT_EQ(audio["music"]["loop"], true);
    EXPECT_TRUE(MusicHeard()) << "on home";

    PlayLevel();
    EXPECT_TRUE(MusicHeard()) << "in the level";
    // The first block falls on its own.
    ASSERT_TRUE(RunUntil([&] { return Heard("land") > 0; }, 30)) << "a block that lands by itself";
    // No bot is swiping yet, so nothing can have been slammed.
    EXPECT_EQ(Heard("slam"), 0);
    {
        BotPlayer bot(*app_, input_, Mode(GameModeType::Alpha));
        ASSERT_TRUE(RunUntil([&] { return IsOpen("LevelCompletingWindow"); }, 240));
        // With 10 blocks placed, at least 5 slams are expected; the rest may land by themselves.
        EXPECT_GE(Heard("slam"), bot.BlocksPlaced() / 2) << "the bot swipes its blocks down";
    }
    EXPECT_GE(Heard("clear"), 2) << "the goal was two cleared regions" << Dump()["audio"].dump() << Dump()["level"]["goal"].dump();
    EXPECT_TRUE(MusicHeard()) << "still looping";
}

TEST_F(SoundFlow, TheSwitchesSilenceSoundsAndMusicAlsoAfterARestart) {
    Start();
    Home();
    // Read before the switches are pressed, or the wait below could miss the save they cause.
    const std::vector<std::uint8_t> before = SaveBytes();
    Switch({"SoundSwitch", "MusicSwitch"});
    EXPECT_EQ(Dump()["settings"]["sound"], false);
    EXPECT_EQ(Dump()["settings"]["music"], false);
    EXPECT_FALSE(MusicHeard());
    // Restarting sooner could load the old settings.
    WaitForSaveAfter(before);

    Restart({});
    Home();
    EXPECT_FALSE(MusicHeard()) << "the switch came back from the save";
    PlayLevel();
    {
        BotPlayer bot(*app_, input_, Mode(GameModeType::Alpha));
        ASSERT_TRUE(RunUntil([&] { return bot.BlocksPlaced() >= 4; }, 60));
    }
    EXPECT_EQ(Landings(), 0);
    EXPECT_FALSE(MusicHeard());

    // Back on, both are heard again.
    ASSERT_TRUE(PressWhenShown("Home", 3));
    ASSERT_TRUE(PressWhenShown("QuitButton", 3)) << "leaving costs a life";
    Home();
    Switch({"SoundSwitch", "MusicSwitch"});
    EXPECT_TRUE(MusicHeard());
    PlayLevel();
    {
        BotPlayer bot(*app_, input_, Mode(GameModeType::Alpha));
        // The count stood at 0 while sound was off, so one landing is enough.
        ASSERT_TRUE(RunUntil([&] { return Landings() > 0; }, 60));
    }
}

}  // namespace
}  // namespace Veltro::Granulo
