/*
 * Presses the home window's buttons and checks what starts, what is paid and which window opens
 * instead. A press that goes through leaves "splash" and then the mode's SkippingHome in the
 * fixture's log, in that order; a blocked one leaves the log empty. Config switches, balances and
 * the level number are set before the window opens. Tests that loop over cases close the windows
 * and step a frame after each one, so the next case counts its own windows from zero.
 */
#include <gtest/gtest.h>

#include "framework/wallet/CurrencyIndicators.h"
#include "game/meta/buttons/EndlessButtonSetup.h"
#include "platform/ui/Text.h"
#include "tests/game/flow/windows/WindowsTestSupport.h"

namespace Veltro::Granulo::WindowsTest {
namespace {

using Strings = std::vector<std::string>;

class HomeWindowTest : public WindowsFixture {
protected:
    HomeWindowTest() { AddPopupAndBridge(); }

    // Clears the log after opening, so that what a test reads there comes from its own presses.
    HomeWindow& OpenHome() {
        HomeWindow& home = Open<HomeWindow>();
        log.clear();
        return home;
    }
    // The popup that AddPopupAndBridge registered; it exists from the start, hidden until a press
    // needs it.
    CheckConnectionPopup* Popup() const { return popups->Instance(); }
};

TEST_F(HomeWindowTest, PlayOnTheCurrentModeShowsSplashClosesHomeAndSkipsHome) {
    levels[0]->current = 7;
    HomeWindow& home = OpenHome();
    EXPECT_EQ(home.levelLabel->text(), "Level 7");

    Click(home.playButton.Get());
    EXPECT_EQ(log, (Strings{"splash", "Alpha:SkippingHome"}));
    EXPECT_TRUE(home.IsClosing());
    EXPECT_EQ(modes[0]->enters, 0) << "no mode change for the current mode";
    EXPECT_TRUE(spent.empty()) << "no life is spent on play";
}

TEST_F(HomeWindowTest, EndlessSwitchesModeBeforeSkippingHome) {
    HomeWindow& home = OpenHome();
    Click(home.playEndlessButton.Get());
    EXPECT_EQ(controller->CurrentModeType(), GameModeType::Beta);
    EXPECT_EQ(modes[1]->enters, 1);
    EXPECT_EQ(log, (Strings{"splash", "Beta:SkippingHome"}));
}

TEST_F(HomeWindowTest, OfflineOpensTheConnectionPopupAndStartsNothing) {
    reachability->SetOnline(false);
    HomeWindow& home = OpenHome();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->IsShown());

    Click(home.playButton.Get());
    EXPECT_TRUE(Popup()->IsShown());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(home.IsClosing());

    // Once online, a second press plays.
    reachability->SetOnline(true);
    Click(home.playButton.Get());
    // The log holds a single start, so the press made offline was dropped and not kept for later.
    EXPECT_EQ(log, (Strings{"splash", "Alpha:SkippingHome"}));
}

TEST_F(HomeWindowTest, OutOfLivesOpensTheStoreOrTheVideoWindowAndReports) {
    struct Case {
        bool coins;
        bool livesStore;
    };
    // With coins on, a player without lives gets the lives store; with coins off, the out-of-lives
    // window.
    for (const Case k : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(k.coins);
        LivesConfig::Config->hasLives = true;
        CoinConfig::Config->hasIAPBasedCoins = k.coins;
        // Spends the whole balance: 3 in the first round, and 0 in the second, where nothing has
        // refilled it.
        wallet->TrySpend(Money("Life", Balance("Life")), "setup");
        events->custom.clear();
        levels[0]->current = 4;
        HomeWindow& home = OpenHome();

        Click(home.playButton.Get());
        EXPECT_TRUE(log.empty()) << "nothing starts";
        // The event name carries the current level number, 4 here, and is sent once per press.
        EXPECT_EQ(events->custom, Strings{"OOL_4"});
        EXPECT_EQ(OpenCount<LivesStoreWindow>(), k.livesStore ? 1 : 0);
        EXPECT_EQ(OpenCount<OutOfLivesHomepageWindow>(), k.livesStore ? 0 : 1);
        Creator().CloseAll();
        app->Step();
    }
}

TEST_F(HomeWindowTest, LivesOnWithALifeLeftPlaysWithoutSpending) {
    LivesConfig::Config->hasLives = true;
    HomeWindow& home = OpenHome();
    Click(home.playButton.Get());
    EXPECT_EQ(log, (Strings{"splash", "Alpha:SkippingHome"}));
    EXPECT_EQ(Balance("Life"), 3);
}

TEST_F(HomeWindowTest, EndlessPaysWithTicketThenCoinsElseOpensTheCoinsStore) {
    struct Case {
        const char* name;
        int price;
        double tickets, coins;
        double ticketsAfter, coinsAfter;
        bool starts;
    };
    // A ticket goes before coins: with 1 ticket and 100 coins the coins stay at 100. Without a
    // ticket the price of 30 leaves 70, and 29 coins are one short, so nothing is taken and the
    // coins store opens.
    const Case cases[] = {
        {"free", 0, 1, 100, 1, 100, true},
        {"ticket first", 30, 1, 100, 0, 100, true},
        {"coins", 30, 0, 100, 0, 70, true},
        {"neither", 30, 0, 29, 0, 29, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EconomyConfig::Config->survivalPrice = k.price;
        // Adding the difference sets an exact balance, downwards too: the last case needs 29 coins
        // after 70 were left, so it adds -41.
        wallet->Add(Money("Survival", k.tickets - Balance("Survival")), "setup");
        wallet->Add(Money("Coin", k.coins - Balance("Coin")), "setup");
        // A paid or free start leaves the controller in Beta; going back to Alpha makes the next
        // press switch modes again. Result() can be read at once because the test modes enter and
        // exit without waiting.
        if (controller->CurrentModeType() != GameModeType::Alpha) controller->ChangeModeTo(GameModeType::Alpha).Result();
        // Cleared after the balances are set, so the setup's own transactions are not counted as
        // payments.
        spent.clear();
        HomeWindow& home = OpenHome();

        Click(home.playEndlessButton.Get());
        EXPECT_EQ(Balance("Survival"), k.ticketsAfter);
        EXPECT_EQ(Balance("Coin"), k.coinsAfter);
        for (const auto& t : spent) EXPECT_EQ(t.Transaction.Info, "Survival");
        // One payment when a price was charged; none for a free start or a refused one.
        EXPECT_EQ(spent.size(), k.price && k.starts ? 1u : 0u);
        EXPECT_EQ(log, (k.starts ? Strings{"splash", "Beta:SkippingHome"} : Strings{}));
        EXPECT_EQ(OpenCount<CoinsStoreWindow>(), k.starts ? 0 : 1);
        Creator().CloseAll();
        app->Step();
    }
}

TEST_F(HomeWindowTest, EndlessPriceShowsTicketCoinsOrThePlayMark) {
    struct Case {
        int price;
        double tickets;
        bool free, paid;
        const char* amount;
    };
    // Price 0 shows neither icon but the play mark, even with 2 tickets in hand. At price 25, 2
    // tickets show the ticket icon with the ticket count "2", and no tickets show the coin icon
    // with the price "25".
    const Case cases[] = {{0, 2, false, false, ""}, {25, 2, true, false, "2"}, {25, 0, false, true, "25"}};
    for (const Case& k : cases) {
        // Makes a different number for each case: 2, 252 and 250.
        SCOPED_TRACE(k.price * 10 + k.tickets);
        EconomyConfig::Config->survivalPrice = k.price;
        wallet->Add(Money("Survival", k.tickets - Balance("Survival")), "setup");
        HomeWindow& home = OpenHome();
        EndlessButtonSetup& view = *home.endlessButtonSetup;
        EXPECT_EQ(view.freeIcon->activeSelf(), k.free);
        EXPECT_EQ(view.paidIcon->activeSelf(), k.paid);
        EXPECT_EQ(view.controlButton->activeSelf(), k.price == 0);
        if (k.free) {
            EXPECT_EQ(view.freeAmount->text(), k.amount);
        }
        if (k.paid) {
            EXPECT_EQ(view.paidAmount->text(), k.amount);
        }
        Creator().CloseAll();
        app->Step();
    }
}

TEST_F(HomeWindowTest, ADoubleClickStartsOneLevelAndPaysOnce) {
    EconomyConfig::Config->survivalPrice = 30;
    HomeWindow& home = OpenHome();
    Click(home.playEndlessButton.Get());
    Click(home.playEndlessButton.Get());
    // The other play button must do nothing either once a start is under way. The step after it
    // lets any start put off by a frame show up in the log.
    Click(home.playButton.Get());
    app->Step();
    EXPECT_EQ(log, (Strings{"splash", "Beta:SkippingHome"}));
    EXPECT_EQ(Balance("Coin"), 70);
}

TEST_F(HomeWindowTest, CounterStoreButtonsOpenTheirStores) {
    HomeWindow& home = OpenHome();
    // Both texts are the opening balances that MakeWallet sets.
    EXPECT_EQ(home.livesDisplay->counter->text(), "3");
    EXPECT_EQ(home.coinsDisplay->counter->text(), "100");
    Click(home.livesDisplay->StoreButton());
    Click(home.coinsDisplay->StoreButton());
    EXPECT_EQ(OpenCount<LivesStoreWindow>(), 1);
    EXPECT_EQ(OpenCount<CoinsStoreWindow>(), 1);
}

}  // namespace
}  // namespace Veltro::Granulo::WindowsTest
