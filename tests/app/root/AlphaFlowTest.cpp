/*
 * Plays whole Alpha sessions in-process, from the home window through winning, losing, reviving
 * and leaving, and checks what the player would notice. The helpers of AlphaFlow bring the game to
 * a known point, usually Home, then SetMoves, then PlayLevel, then PlayUntilResult, and that order
 * matters because each needs the state left by the one before. Input goes in as presses and
 * pointer moves; results come out of Dump(), the open windows and the analytics lines. Small move
 * budgets make the bot lose on purpose.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/currencies/Money.h"
#include "framework/wallet/IWallet.h"
#include "game/field/update/FieldUpdater.h"
#include "game/flow/levels/Level.h"
#include "game/modes/alpha/AlphaLevelBasedSettings.h"
#include "platform/di/Container.h"
#include "tests/app/root/support/BotPlayer.h"
#include "tests/app/root/support/ComposedGame.h"

namespace Veltro::Granulo {
namespace {

using Modes::GameModeType;
using Testing::BotPlayer;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// The goal mode played in-process, by the bot and by presses, on the real composition.
class AlphaFlow : public Testing::ComposedGame {
protected:
    Engine::Di::Container& Alpha() { return Mode(GameModeType::Alpha); }
    // A new install: the game gone, its data folder and stand-in outcomes too.
    void Fresh() {
        // The old game goes first, while its files and outcomes still exist; the new ones must be
        // in place before the game is set up again. Restart, in contrast, comes back with the
        // saved progress.
        TearDown();
        files_ = std::make_shared<Engine::MemoryFileSystem>();
        outcomes_ = std::make_shared<StandInOutcomes>();
        SetUp();
    }

    // Up to the home window; `level` makes a later Alpha level current (as a save would).
    void Home(const Options& options = {}, int level = 1) {
        Start(options);
        // A failed ASSERT in a helper leaves only the helper, not the test. The test goes on and
        // fails again at a later step, so the first failure is the one to read.
        ASSERT_TRUE(RunUntil([&] { return IsOpen("HomeWindow"); }, 6));
        if (level != 1) {
            auto levels = Alpha().Resolve<LevelBased::ILevelSwitcher>();
            // MoveTo only makes the level pending; applying it makes it current without playing
            // the levels before.
            levels->MoveTo(level);
            levels->ApplyPendingLevel();
        }
    }
    // The level's move budget, before its region's factor.
    void SetMoves(int level, int moves) {
        // Changes the settings object the running game uses, so it must come after Home and before
        // PlayLevel, and it holds for retries too. The region's factor still applies: 2 moves on
        // level 1 become 2 * 1.2 = 2.4 and the level starts with 2.
        for (auto& config : Alpha().Resolve<AlphaLevelBasedSettings>()->levelConfigs)
            if (config.LevelId() == std::to_string(level)) config.levelData.modeData.movesAmount = moves;
    }
    // Play on home, then through the goal explanation (and the first level's instructions).
    void PlayLevel() {
        ASSERT_TRUE(PressWhenShown("Play")) << "home";
        // Home and the goal explanation both have a Play button, so the window itself is awaited
        // before the second press.
        ASSERT_TRUE(RunUntil([&] { return IsOpen("GoalExplanationWindow"); }, 3));
        ASSERT_TRUE(PressWhenShown("Play")) << "goal explanation";
        // The total level decides whether instructions come, so a level 5 reached through Home()
        // goes straight from the explanation to the countdown.
        if (Dump()["game"]["totalLevel"] == 1) {
            ASSERT_TRUE(PressWhenShown("Play")) << "instructions";
        }
        // The field does not take part until the countdown is over, so a bot or a swipe must not
        // start before this.
        ASSERT_TRUE(RunUntil([&] { return Dump()["level"]["playing"] == true; }, 6)) << "countdown";
    }
    // The bot plays until one of the level's result windows shows.
    std::string PlayUntilResult(double seconds = 120) {
        // Nothing calls the bot: it plays for as long as it exists while the game is stepped, and
        // it stops when this function returns, so it can not touch the result window.
        BotPlayer bot(*app_, input_, Alpha());
        // Stays empty when the time runs out, so a comparison with a window name fails and shows
        // that no result came.
        std::string shown;
        RunUntil(
            [&] {
                for (const char* window : {"LevelCompletingWindow", "ReviveWindow", "LevelFailingWindow"})
                    if (IsOpen(window)) shown = window;
                return !shown.empty();
            },
            seconds);
        // Its opening animation.
        RunSeconds(0.5);
        return shown;
    }
    double Balance(const char* currency) { return Dump()["wallet"][currency]; }
    bool CanPress(const std::string& window, const std::string& element) {
        // True only when the named window is open and lists the element as pressable; a button
        // that is shown but disabled, or one in another window, does not count.
        const auto dump = Dump();
        for (const auto& open : dump["windows"])
            if (open["type"] == window)
                for (const auto& name : open["pressable"])
                    if (name == element) return true;
        return false;
    }
};

TEST_F(AlphaFlow, WinningLevelOneGivesTheCoinRewardAndLevelTwoFollowsAndPersists) {
    Home();
    PlayLevel();
    // One dump taken before the first move, so that all start values belong to the same moment.
    const auto playing = Dump()["level"];
    EXPECT_EQ(playing["goal"]["type"], "Lines");
    EXPECT_EQ(playing["goal"]["target"], 2);
    EXPECT_EQ(playing["moves"]["left"], 36) << "30 moves, 1.2 in the first region";
    EXPECT_EQ(playing["colors"], 3);
    EXPECT_FLOAT_EQ(playing["gravity"].get<float>(), 0.8f);

    ASSERT_EQ(PlayUntilResult(), "LevelCompletingWindow");
    Screenshot("alpha_completing_window");
    EXPECT_EQ(Dump()["level"]["goal"]["remaining"], "0");
    for (const char* element : {"Claim", "Video", "Home"})
        EXPECT_TRUE(CanPress("LevelCompletingWindow", element)) << element;
    // A new install starts with 100 coins, and the reward is paid on the press, not when the
    // window opens.
    EXPECT_EQ(Balance("Coin"), 100);
    ASSERT_TRUE(Press("Claim"));
    EXPECT_EQ(Balance("Coin"), 110) << "coinsPerLevel";

    ASSERT_TRUE(RunUntil([&] { return IsOpen("GoalExplanationWindow"); }, 3));
    RunSeconds(0.6);
    Screenshot("alpha_goal_explanation");
    auto next = Dump();
    EXPECT_EQ(next["game"]["level"], 2);
    EXPECT_EQ(next["level"]["goal"]["type"], "SandGrains");
    // Level two counts as started when its goal explanation opens, before Play is pressed there.
    EXPECT_THAT(AnalyticsLines(), ElementsAre("started 1", "finished 1 won", "started 2"));
    // A level past the first: no lessons, the goal shows from the start.
    ASSERT_TRUE(Press("Play"));
    ASSERT_TRUE(RunUntil([&] { return Dump()["level"]["playing"] == true; }, 6));
    {
        // Eight seconds of play put some blocks on the field for the picture. The block ends the
        // bot before the screenshot and the restart.
        BotPlayer bot(*app_, input_, Alpha());
        RunSeconds(8);
    }
    Screenshot("alpha_level_two_playing");

    // The level number is in the save.
    RunSeconds(0.5);
    // The same stored data is loaded again, so level 2 and the 110 coins can only come from what
    // was saved.
    Restart({});
    ASSERT_TRUE(RunUntil([&] { return IsOpen("HomeWindow"); }, 6));
    EXPECT_EQ(Dump()["game"]["level"], 2);
    EXPECT_EQ(Balance("Coin"), 110);
}

TEST_F(AlphaFlow, TheVideoDoublesTheRewardOnlyWhenWatched) {
    // Outcomes are used up in the order they are added: the first press of Video gets the skipped
    // ad, the second the watched one.
    outcomes_->AddAd(Engine::Sdk::AdOutcome::Skipped);
    outcomes_->AddAd(Engine::Sdk::AdOutcome::Watched);
    Home();
    PlayLevel();
    ASSERT_EQ(PlayUntilResult(), "LevelCompletingWindow");
    ASSERT_TRUE(Press("Video"));
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen("LevelCompletingWindow")) << "skipped: no reward, the window stays";
    EXPECT_EQ(Balance("Coin"), 100);
    ASSERT_TRUE(PressWhenShown("Video"));
    RunSeconds(0.5);
    // Twice the 10 coins of a level on top of 100. The watched ad also replaces Claim: the next
    // level's explanation opens without another press.
    EXPECT_EQ(Balance("Coin"), 120);
    // A skipped ad counts as shown too.
    EXPECT_EQ(Dump()["standIns"]["adsShown"], 2);
    EXPECT_TRUE(RunUntil([&] { return IsOpen("GoalExplanationWindow"); }, 3));
    EXPECT_EQ(Dump()["game"]["level"], 2);
}

TEST_F(AlphaFlow, RunningOutOfMovesBeforeRevivesFailsWithRetryAndHome) {
    Home();
    SetMoves(1, 2);
    PlayLevel();
    // The small budget after the region's factor, too few for the bot to reach the goal of two
    // lines.
    EXPECT_EQ(Dump()["level"]["moves"]["left"], 2);
    ASSERT_EQ(PlayUntilResult(), "LevelFailingWindow") << "no revive at total level 1";
    Screenshot("alpha_failing_window");
    auto failed = Dump();
    EXPECT_EQ(failed["level"]["moves"]["left"], 0);
    EXPECT_EQ(failed["revive"]["canRevive"], false);
    // Five lives at the start, and the loss takes one. The retry further down loses another, which
    // leaves 3.
    EXPECT_EQ(failed["lives"]["count"], 4) << "the failed level's life";
    EXPECT_TRUE(CanPress("LevelFailingWindow", "Retry"));
    EXPECT_TRUE(CanPress("LevelFailingWindow", "Home"));
    // The exact sequence matters: running out of moves is reported before the level is finished as
    // lost.
    EXPECT_THAT(AnalyticsLines(), ElementsAre("started 1", "event OOM_1", "finished 1 lost"));

    // Retry plays the same level again.
    ASSERT_TRUE(Press("Retry"));
    ASSERT_TRUE(RunUntil([&] { return IsOpen("GoalExplanationWindow"); }, 3));
    EXPECT_EQ(Dump()["game"]["level"], 1);
    // The retry starts with a full budget again, not with the 0 moves left by the loss.
    EXPECT_EQ(Dump()["level"]["moves"]["left"], 2);
    ASSERT_TRUE(Press("Play"));
    // The level was not won, so the total level is still 1 and the instructions come again.
    ASSERT_TRUE(PressWhenShown("Play")) << "instructions";
    ASSERT_TRUE(RunUntil([&] { return Dump()["level"]["playing"] == true; }, 6));
    ASSERT_EQ(PlayUntilResult(), "LevelFailingWindow");
    EXPECT_EQ(Dump()["lives"]["count"], 3);
    ASSERT_TRUE(Press("Home"));
    // The whole list is compared, so this waits until the failing and game windows have closed,
    // not just until home is open.
    ASSERT_TRUE(RunUntil([&] { return Windows() == std::vector<std::string>{"HomeWindow"}; }, 3));
    EXPECT_EQ(Dump()["game"]["level"], 1);
}

TEST_F(AlphaFlow, OutOfMovesRevivesForCoinsAndGoesOnWithTenMoves) {
    // Level 5 is late enough for revives to be offered; at total level 1 the same loss goes
    // straight to the failing window.
    Home({}, 5);
    SetMoves(5, 2);
    PlayLevel();
    ASSERT_EQ(PlayUntilResult(), "ReviveWindow");
    Screenshot("alpha_revive_coins");
    auto offer = Dump();
    EXPECT_EQ(offer["revive"]["window"]["panel"], "Coins");
    EXPECT_EQ(offer["revive"]["window"]["title"], "Out of moves");
    EXPECT_EQ(offer["lives"]["count"], 4) << "opening the offer costs a life";
    ASSERT_TRUE(Press("Affordable"));
    RunSeconds(0.5);
    auto revived = Dump();
    // The price is 100 coins, exactly what a new install has, so the wallet ends empty.
    EXPECT_EQ(revived["wallet"]["Coin"], 0) << "revivePrice";
    // Ten moves are added to the 0 that were left, and play goes on without another countdown or
    // explanation.
    EXPECT_EQ(revived["level"]["moves"]["left"], 10);
    EXPECT_EQ(revived["level"]["playing"], true);
    EXPECT_EQ(revived["revive"]["usedOnLevel"], 1);
    EXPECT_EQ(revived["revive"]["canRevive"], false) << "one revive a level";
    // Only the game window is left, so the offer has closed.
    EXPECT_THAT(revived["windows"], ::testing::SizeIs(1));
    EXPECT_THAT(AnalyticsLines(), IsSupersetOf({"event OOM_5", "event Revive_5"}));
    // A revived level is not lost: the offer alone must not report it as finished.
    EXPECT_THAT(AnalyticsLines(), ::testing::Not(Contains("finished 5 lost")));
}

TEST_F(AlphaFlow, BlocksPiledUpToTheTopOfferTheReviveOutOfSpace) {
    Home({}, 5);
    PlayLevel();
    // Every block swiped down where it spawns: a tower of colours that do not slide over each other.
    for (int i = 0; i < 40 && !IsOpen("ReviveWindow"); ++i) {
        // Each pointer event gets its own step, so the game sees a drag over several frames: 60
        // down, then 160 more, at a constant x that keeps the blocks in one pile. The half second
        // lets the block fall and the next one appear.
        input_.PushPointerDown({310, 560});
        app_->Step();
        input_.PushPointerMove({310, 620});
        app_->Step();
        input_.PushPointerMove({310, 780});
        app_->Step();
        input_.PushPointerUp({310, 780});
        RunSeconds(0.5);
    }
    ASSERT_TRUE(RunUntil([&] { return IsOpen("ReviveWindow"); }, 3));
    RunSeconds(0.5);
    auto offer = Dump();
    EXPECT_EQ(offer["revive"]["window"]["title"], "Out of space");
    // Moves are left over, so lack of space is the only reason for this offer.
    EXPECT_GT(offer["level"]["moves"]["left"].get<int>(), 0);
    // The exact list also shows that the level has not been finished while the offer is open.
    EXPECT_THAT(AnalyticsLines(), ElementsAre("started 5", "event OOS_5"));
    ASSERT_TRUE(Press("Affordable"));
    RunSeconds(0.5);
    EXPECT_EQ(Dump()["level"]["playing"], true) << "the top of the field cleared";
}

TEST_F(AlphaFlow, DecliningTheReviveWarnsOfTheLifeThenRestartsTheLevel) {
    Home({}, 5);
    SetMoves(5, 2);
    PlayLevel();
    ASSERT_EQ(PlayUntilResult(), "ReviveWindow");
    // The first press only turns the warning on and keeps the window; the same button has to be
    // pressed again to restart.
    ASSERT_TRUE(Press("RetryButton"));
    RunSeconds(0.3);
    Screenshot("alpha_revive_warning");
    auto warned = Dump();
    EXPECT_EQ(warned["revive"]["window"]["warning"], true);
    EXPECT_TRUE(IsOpen("ReviveWindow"));
    ASSERT_TRUE(Press("RetryButton"));
    ASSERT_TRUE(RunUntil([&] { return IsOpen("GoalExplanationWindow"); }, 3));
    auto again = Dump();
    EXPECT_EQ(again["game"]["level"], 5);
    EXPECT_EQ(again["level"]["moves"]["left"], 2);
    // 5 - 1 = 4: the life went when the offer opened, and the restart takes no second one. The
    // coins are untouched as well.
    EXPECT_EQ(again["lives"]["count"], 4) << "only the life of the offer";
    EXPECT_EQ(again["wallet"]["Coin"], 100);
    // Declining ends the attempt, so only now is the level reported as lost.
    EXPECT_THAT(AnalyticsLines(), Contains("finished 5 lost"));
}

TEST_F(AlphaFlow, EachRemoteProfileOffersItsRevivePanel) {
    struct Case {
        const char* profile;
        // The profile decides which ways out the panel has: coins, a video, a video without lives,
        // or just a restart.
        const char* panel;
        int livesAfterOffer;
    };
    // Lives off: the wallet holds none.
    for (const Case c : {Case{"", "Coins", 4}, Case{"CoinsOff", "Video", 4}, Case{"LivesOff", "VideoNoLives", 0},
                         Case{"NoPublisher", "RestartOnly", 4}}) {
        SCOPED_TRACE(c.profile);
        // The first case uses the game the fixture has set up. The later ones need a new install,
        // or the coins, lives and level of the case before would carry over.
        if (std::string(c.profile) != "") Fresh();
        Home({.remoteProfile = c.profile}, 5);
        SetMoves(5, 2);
        PlayLevel();
        ASSERT_EQ(PlayUntilResult(), "ReviveWindow");
        Screenshot(std::string("alpha_revive_") + c.panel);
        auto offer = Dump();
        EXPECT_EQ(offer["revive"]["window"]["panel"], c.panel);
        EXPECT_EQ(offer["lives"]["count"], c.livesAfterOffer);
    }
}

TEST_F(AlphaFlow, AWatchedVideoRevivesAndGivesTheLifeBack) {
    Home({.remoteProfile = "CoinsOff"}, 5);
    SetMoves(5, 2);
    PlayLevel();
    ASSERT_EQ(PlayUntilResult(), "ReviveWindow");
    EXPECT_EQ(Dump()["lives"]["count"], 4);
    // No ad outcome is queued in this test, and the ad counts as watched.
    ASSERT_TRUE(Press("ActionButton"));
    RunSeconds(0.5);
    auto revived = Dump();
    // The offer took the count from 5 to 4 and the video gives that life back, so this way of
    // reviving costs neither a life nor coins.
    EXPECT_EQ(revived["lives"]["count"], 5) << "Life_RV";
    EXPECT_EQ(revived["level"]["moves"]["left"], 10);
    EXPECT_EQ(revived["level"]["playing"], true);
    EXPECT_FALSE(IsOpen("ReviveWindow"));
}

TEST_F(AlphaFlow, WithoutLivesRetryAndPlayOpenTheLivesStore) {
    Home();
    SetMoves(1, 2);
    // Four of the five lives go, so one is left: enough to enter the level, and lost with it. It
    // has to come after Home, since the wallet belongs to the running game.
    Project().Resolve<Orvane::Wallet::IWallet>()->TrySpend(Orvane::Currencies::Money("Life", 4), "test");
    PlayLevel();
    ASSERT_EQ(PlayUntilResult(), "LevelFailingWindow");
    EXPECT_EQ(Dump()["lives"]["count"], 0) << "the last life went with the level";
    ASSERT_TRUE(Press("Retry"));
    ASSERT_TRUE(RunUntil([&] { return IsOpen("LivesStoreWindow"); }, 2));
    // The store opens on top and the failing window stays below it, so closing the store leads
    // back to Retry and Home.
    EXPECT_TRUE(IsOpen("LevelFailingWindow"));
    RunSeconds(0.6);
    Screenshot("alpha_lives_store");

    // Home, then Play: the lives store again.
    ASSERT_TRUE(PressWhenShown("CloseButton"));
    ASSERT_TRUE(RunUntil([&] { return !IsOpen("LivesStoreWindow"); }, 2));
    ASSERT_TRUE(PressWhenShown("Home"));
    ASSERT_TRUE(RunUntil([&] { return Windows() == std::vector<std::string>{"HomeWindow"}; }, 3));
    ASSERT_TRUE(PressWhenShown("Play"));
    // With no lives left, Play on home opens the store where the goal explanation would come
    // otherwise.
    ASSERT_TRUE(RunUntil([&] { return IsOpen("LivesStoreWindow"); }, 2));
    EXPECT_THAT(AnalyticsLines(), Contains("event OOL_1"));
}

TEST_F(AlphaFlow, TheGameWindowRestartsTheLevelAndLeavesForHomeAfterTheWarning) {
    Home();
    PlayLevel();
    Screenshot("alpha_first_level_lessons");
    // Restart acts at once, while Home further down asks first.
    ASSERT_TRUE(Press("Restart"));
    ASSERT_TRUE(RunUntil([&] { return IsOpen("GoalExplanationWindow"); }, 3));
    EXPECT_EQ(Dump()["game"]["level"], 1);
    ASSERT_TRUE(Press("Play"));
    // No level has been won yet, so the restarted level shows its instructions again.
    ASSERT_TRUE(PressWhenShown("Play")) << "instructions";
    ASSERT_TRUE(RunUntil([&] { return Dump()["level"]["playing"] == true; }, 6));

    ASSERT_TRUE(Press("Home"));
    ASSERT_TRUE(RunUntil([&] { return IsOpen("LoseProgressWarningWindow"); }, 2));
    RunSeconds(0.6);
    Screenshot("alpha_lose_progress_warning");
    ASSERT_TRUE(PressWhenShown("QuitButton"));
    ASSERT_TRUE(RunUntil([&] { return Windows() == std::vector<std::string>{"HomeWindow"}; }, 3));
    // Only one life is gone after a restart and a quit, so the restart before was free.
    EXPECT_EQ(Dump()["lives"]["count"], 4) << "leaving a level costs a life";
    // Leaving does not move the level on: home offers level 1 again.
    EXPECT_EQ(Dump()["game"]["level"], 1);
}

}  // namespace
}  // namespace Veltro::Granulo
