/*
 * Follows the player out of a finished level: on to the next one, back home, or through a failed
 * level to a retry. Buttons are pressed twice in most tests, since a reward, a life or a level
 * signal must be given out once however often the player clicks. The log shows the order of
 * splash, ending steps and signals, while spent shows the wallet's transactions. Tests that open
 * several windows in a row advance half a second, so the closing one is gone before the next
 * appears.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "tests/game/flow/windows/WindowsTestSupport.h"

namespace Veltro::Granulo::WindowsTest {
namespace {

using Strings = std::vector<std::string>;
using Pressed = LevelBased::LevelCompleteButtonPressedCheck::ButtonPressed;

class LevelResultTest : public WindowsFixture {
protected:
    LevelResultTest() {
        // Switched on before a window opens, because the window picks its coin or no-coins panel
        // from it.
        CoinConfig::Config->hasIAPBasedCoins = true;
        AddPopupAndBridge();
    }
    // Clears log and spent after opening, so both hold just what the presses cause.
    LevelCompletingWindow& OpenCompleting() {
        auto& window = Open<LevelCompletingWindow>();
        log.clear();
        spent.clear();
        return window;
    }
    SwitchToHomeButton& HomeButtonOf(Orvane::Ui::Window& window) {
        auto* button = window.gameObject().GetComponentInChildren<SwitchToHomeButton>(true);
        EXPECT_NE(button, nullptr);
        return *button;
    }
};

TEST_F(LevelResultTest, EachWayOnPaysItsRewardOnceAndFiresLevelCompletedOnce) {
    struct Case {
        const char* name;
        int control;  // 0 claim, 1 video, 2 next
        double coins;
    };
    // With 10 coins per level, claiming pays 10, the watched video doubles it to 20, and next pays
    // nothing.
    for (const Case k : {Case{"claim", 0, 10}, Case{"video", 1, 20}, Case{"next", 2, 0}}) {
        SCOPED_TRACE(k.name);
        // Set to the opposite answer first, so NextLevel below can come from nothing but this
        // round's press.
        check->SetButtonPressed(Pressed::Homepage);
        // The wallet is not reset between rounds (100, 110, 130), so the gain is measured and not
        // the balance.
        const double before = Balance("Coin");
        LevelCompletingWindow& window = OpenCompleting();
        Engine::Ui::Button* button = k.control == 0   ? window.claimButton.Get()
                                     : k.control == 1 ? window.rvButton.Get()
                                                      : window.nextButton.Get();
        if (k.control == 2) {
            // Next sits on the no-coins panel.
            CoinConfig::Config->hasIAPBasedCoins = false;
        }
        Click(button);
        Click(button);  // a double click
        if (k.control == 1) {
            ASSERT_TRUE(ads->pending);
            // Reports the video as watched; the reward depends on this call, not on the click.
            ads->pending(true);
        }
        // A claim after the way on is already taken must neither pay again nor fire a second
        // LevelCompleted.
        Click(window.claimButton.Get());
        EXPECT_EQ(log, Strings{"Alpha:LevelCompleted"});
        EXPECT_EQ(check->GetButtonPressed(), Pressed::NextLevel);
        EXPECT_EQ(Balance("Coin") - before, k.coins);
        if (k.coins > 0) {
            ASSERT_EQ(spent.size(), 1u);
            EXPECT_EQ(spent[0].Transaction.Info, "LevelReward");
        }
        EXPECT_TRUE(window.IsClosing());
        Advance(0.5);
        CoinConfig::Config->hasIAPBasedCoins = true;
    }
}

TEST_F(LevelResultTest, AnUnwatchedVideoLeavesTheWindowOpen) {
    LevelCompletingWindow& window = OpenCompleting();
    Click(window.rvButton.Get());
    EXPECT_FALSE(window.rvButton->IsInteractable()) << "disabled while the video shows";
    // Reports the video as broken off: no reward and no level end, and the button works again, so
    // the player can still claim the plain 10 coins below.
    ads->pending(false);
    EXPECT_TRUE(window.rvButton->IsInteractable());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window.IsClosing());
    EXPECT_EQ(Balance("Coin"), 100);

    Click(window.claimButton.Get());
    EXPECT_EQ(Balance("Coin"), 110);
}

TEST_F(LevelResultTest, CoinPanelFollowsTheRemoteSwitch) {
    for (bool coins : {true, false}) {
        SCOPED_TRACE(coins);
        CoinConfig::Config->hasIAPBasedCoins = coins;
        LevelCompletingWindow& window = OpenCompleting();
        EXPECT_EQ(window.coinsMethod->activeSelf(), coins);
        EXPECT_EQ(window.noCoinsMethod->activeSelf(), !coins);
        Creator().CloseAll();
        Advance(0.5);
    }
}

TEST_F(LevelResultTest, HomeLeavesAfterEndingAndEndedOnce) {
    LevelCompletingWindow& window = OpenCompleting();
    SwitchToHomeButton& home = HomeButtonOf(window);
    // Keeps the ending step unfinished, so the test can look at the state between ending and
    // ended.
    ending->hold = true;
    Click(home.button.Get());
    Click(home.button.Get());
    EXPECT_EQ(check->GetButtonPressed(), Pressed::Homepage);
    EXPECT_EQ(log, Strings{"splash"}) << "the steps wait a frame";
    EXPECT_TRUE(window.IsClosing());
    app->Step();
    EXPECT_EQ(log, (Strings{"splash", "ending"}));
    Advance(0.5);  // the window and its button are gone; the way home goes on
    // Releasing the step runs the rest within this call: ended and the signal are in the log
    // without another frame.
    ending->gate.SetResult();
    EXPECT_EQ(log, (Strings{"splash", "ending", "ended", "Alpha:SwitchingToHome"}));
    EXPECT_EQ(Balance("Coin"), 100) << "no reward";
}

TEST_F(LevelResultTest, LeavingThatCostsALifeAsksOnceThenQuitSpendsAndLeaves) {
    LivesConfig::Config->hasLives = true;
    LevelCompletingWindow& window = OpenCompleting();
    SwitchToHomeButton& home = HomeButtonOf(window);
    home.removeLife = true;
    Click(home.button.Get());
    // The second click must not stack a second warning on the first.
    Click(home.button.Get());
    ASSERT_EQ(OpenCount<LoseProgressWarningWindow>(), 1);
    EXPECT_TRUE(log.empty());

    // The warning was opened last, so it is at the back of the window list.
    auto* warning = dynamic_cast<LoseProgressWarningWindow*>(Creator().CurrentWindows().back());
    warning->Quit();
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].Transaction.Info, "Start Level");
    // The life is paid at once, but the steps wait a frame as on the free way home; with nothing
    // held, they all finish in this one.
    app->Step();
    EXPECT_EQ(log, (Strings{"splash", "ending", "ended", "Alpha:SwitchingToHome"}));
}

TEST_F(LevelResultTest, WithLivesOffGoingHomeAsksNothing) {
    LevelCompletingWindow& window = OpenCompleting();
    SwitchToHomeButton& home = HomeButtonOf(window);
    // The flag alone is not enough: the fixture's fresh LivesConfig is left as it is, and the
    // button leaves without a warning or a payment.
    home.removeLife = true;
    Click(home.button.Get());
    app->Step();
    EXPECT_EQ(OpenCount<LoseProgressWarningWindow>(), 0);
    EXPECT_EQ(log, (Strings{"splash", "ending", "ended", "Alpha:SwitchingToHome"}));
    EXPECT_TRUE(spent.empty());
}

TEST_F(LevelResultTest, FailingWindowPaysALifeWhenItOpensAndFailsTheLevelWhenItCloses) {
    for (bool lives : {true, false}) {
        SCOPED_TRACE(lives);
        LivesConfig::Config->hasLives = lives;
        // Cleared before the window is created, since the payment under test happens while it
        // opens.
        spent.clear();
        log.clear();
        auto& window = Creator().CreateWindow<LevelFailingWindow>();
        app->Step();
        EXPECT_EQ(Balance("Life"), lives ? 2 : 3) << "paid on opening";
        if (lives) {
            ASSERT_EQ(spent.size(), 1u);
            EXPECT_EQ(spent[0].Transaction.Info, "Spent life");
        }
        EXPECT_TRUE(log.empty());
        Click(window.closeButton.Get());
        Click(window.closeButton.Get());
        EXPECT_EQ(log, Strings{"Alpha:LevelFailed"});
        EXPECT_EQ(Balance("Life"), lives ? 2 : 3) << "nothing more on closing";
        Advance(0.5);
        // Puts the life back for the next round: 3 - 2 adds 1, and with lives off 3 - 3 adds 0.
        wallet->Add(Money("Life", 3 - Balance("Life")), "setup");
    }
}

TEST_F(LevelResultTest, FailingWindowRetriesTheLevelWhileALifeIsLeft) {
    LivesConfig::Config->hasLives = true;
    // Leaves 1 of 3 lives, which the opening window then takes.
    wallet->TrySpend(Money("Life", 2), "setup");
    auto& window = Open<LevelFailingWindow>();
    EXPECT_EQ(Balance("Life"), 0) << "its last life paid on opening";
    log.clear();
    // Playing again needs a life: the lives store first, the window stays.
    Click(window.retryButton.Get());
    EXPECT_EQ(OpenCount<LivesStoreWindow>(), 1);
    EXPECT_FALSE(window.IsClosing());
    EXPECT_TRUE(log.empty());

    wallet->Add(Money("Life", 1), "setup");
    Click(window.retryButton.Get());
    Click(window.retryButton.Get());
    EXPECT_TRUE(window.IsClosing());
    EXPECT_EQ(log, Strings{"Alpha:LevelRestarting"}) << "not the way home";
    // Retrying needs a life but does not take it here, so the added one is still there after the
    // restart.
    EXPECT_EQ(Balance("Life"), 1);
}

TEST_F(LevelResultTest, FailingWindowWithNoLifeLeftSpendsNothing) {
    LivesConfig::Config->hasLives = true;
    wallet->TrySpend(Money("Life", 3), "setup");
    // Drops the setup's own payment, so an empty list means the window took nothing.
    spent.clear();
    Open<LevelFailingWindow>();
    EXPECT_TRUE(spent.empty());
    EXPECT_EQ(Balance("Life"), 0);
}

}  // namespace
}  // namespace Veltro::Granulo::WindowsTest
