/*
 * Plays through the store windows by pressing their buttons: buying lives with coins, being short
 * of coins, watching a video for a life, and leaving for home. The tests compare three things
 * after a press: the balances, the reasons recorded with the transactions, and which windows
 * remain open. The lives store also relays each pack's result, which the fixture collects in
 * results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MetaWindowFixture.h"
#include "game/meta/stores/GameMoneyPurchase.h"
#include "game/meta/stores/StoreWindows.h"

namespace Veltro::Granulo::StoresTest {
namespace {

using ::testing::ElementsAre;

class Stores : public MetaWindowFixture {
protected:
    LivesStoreWindow& OpenLivesStore() {
        auto& store = windowCreator->CreateWindow<LivesStoreWindow>();
        app->Step();
        // Cleared before subscribing, so results holds just what the store opened here reports.
        // Opening another store replaces the previous subscription.
        results.clear();
        resultSub = store.OnPurchaseResult.Subscribe([this](bool r) { results.push_back(r); });
        return store;
    }
    GameMoneyPurchase& Pack(LivesStoreWindow& store, const std::string& id) {
        for (auto& p : store.purchasesButtons)
            if (p->id == id) return *p.Get();
        // An unknown id throws, which fails the test at once and spares callers a null check.
        throw std::out_of_range(id);
    }
    static TwoImageButton& Look(GameMoneyPurchase& p) { return *p.button.Get(); }

    std::vector<bool> results;
    Engine::EventSubscription resultSub;
};

TEST_F(Stores, LifePacksTakeTheirPricesFromRemoteConfiguration) {
    // Set before the store opens, with values unlike the defaults of 30, 80 and 120, so a built-in
    // price would be noticed.
    SetRemote({}, EconomyConfig{50, 31, 82, 125, 0});
    auto& store = OpenLivesStore();
    struct Case {
        const char* id;
        int price;
    };
    for (Case c : {Case{"oneLive", 31}, Case{"threeLives", 82}, Case{"fiveLives", 125}}) {
        GameMoneyPurchase& p = Pack(store, c.id);
        EXPECT_EQ(p.price, c.price) << c.id;
        EXPECT_EQ(Look(p).activeButtonDisplay->text(), std::to_string(c.price)) << c.id;
        // With the starting 100 coins, the packs at 31 and 82 look active and the one at 125 does
        // not.
        EXPECT_EQ(Look(p).ButtonState(), c.price <= 100) << c.id;
    }
}

TEST_F(Stores, BuyingLivesSpendsTheRemotePriceAndGivesTheReward) {
    SetBalance("Life", 1);
    auto& store = OpenLivesStore();
    // Three lives cost 80 by default, so 100 coins become 20 and 1 life becomes 4.
    Click(Look(Pack(store, "threeLives")).activeButton.Get());

    EXPECT_EQ(Balance("Coin"), 20);
    EXPECT_EQ(Balance("Life"), 4);
    EXPECT_THAT(Reasons("Coin"), ElementsAre("Bought ThreeLives"));
    EXPECT_THAT(Reasons("Life"), ElementsAre("Purchased: Life_3_threeLives"));
    EXPECT_THAT(results, ElementsAre(true)) << "the store relays the pack's result";
    EXPECT_FALSE(Look(Pack(store, "threeLives")).ButtonState()) << "20 coins no longer cover 80";
}

TEST_F(Stores, ShortOfCoinsTheButtonOpensTheCoinsStoreAndFollowsTheBalance) {
    // One coin below the price of 30, so that a single coin later tips the look.
    SetBalance("Coin", 29);
    auto& store = OpenLivesStore();
    GameMoneyPurchase& one = Pack(store, "oneLive");
    ASSERT_FALSE(Look(one).ButtonState());
    EXPECT_FALSE(Look(one).activeButton->gameObject().activeSelf());
    EXPECT_TRUE(Look(one).inactiveButton->gameObject().activeSelf());
    EXPECT_EQ(Look(one).inactiveButtonDisplay->text(), "30");

    // Pressing the inactive look reports false and leads to the coins store, without a transaction
    // in either currency.
    Click(Look(one).inactiveButton.Get());
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_EQ(OpenCount<CoinsStoreWindow>(), 1);
    EXPECT_EQ(Balance("Coin"), 29);
    EXPECT_EQ(Balance("Life"), 5);

    // 29 plus 1 exactly meets the price, so an equal balance is enough. No frame is stepped before
    // the look is read.
    wallet->Add(Money("Coin", 1), "LevelReward");
    EXPECT_TRUE(Look(one).ButtonState()) << "the look follows every balance change at once";
}

TEST_F(Stores, ARefusedSpendGivesNothing) {
    auto& store = OpenLivesStore();
    GameMoneyPurchase& five = Pack(store, "fiveLives");
    SetBalance("Coin", 119);  // the balance dropped after the look was shown
    // Called directly, past both buttons, so the refusal has to come from the spend itself: 119 is
    // one short of 120. Since SetBalance emptied fired, an empty list here means the attempt made
    // no transaction.
    five.PurchaseItem();
    EXPECT_EQ(Balance("Coin"), 119);
    EXPECT_EQ(Balance("Life"), 5);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(results.empty()) << "no success for an unpaid purchase";
    EXPECT_FALSE(Look(five).ButtonState());
}

TEST_F(Stores, LivesStoreHomeClosesEveryWindowAndLeavesForHome) {
    // A second window is open beneath the lives store, so closing just the store itself would not
    // pass.
    windowCreator->CreateWindow<CoinsStoreWindow>();
    auto& store = OpenLivesStore();
    Click(store.homeButton->GetComponent<Engine::Ui::Button>());
    Settle();
    EXPECT_FALSE(windowCreator->IsAnyWindowsOpened());
    EXPECT_THAT(log, ElementsAre("home"));
}

// Both out-of-lives windows: a watched video gives a life and closes; a skipped one re-enables.
TEST_F(Stores, OutOfLivesWindowsGiveALifeForAWatchedVideoOnly) {
    // The two windows are separate types, so each case brings its own way to open one and to reach
    // its video button. The static_cast in rv is valid only for the window made by open in the
    // same row.
    struct Case {
        const char* name;
        std::function<Orvane::Ui::Window&()> open;
        std::function<Engine::Ui::Button*(Orvane::Ui::Window&)> rv;
    };
    const Case cases[] = {
        {"in level", [this]() -> Orvane::Ui::Window& { return windowCreator->CreateWindow<OutOfLivesWindow>(); },
         [](Orvane::Ui::Window& w) { return static_cast<OutOfLivesWindow&>(w).rvButton.Get(); }},
        {"home screen",
         [this]() -> Orvane::Ui::Window& { return windowCreator->CreateWindow<OutOfLivesHomepageWindow>(); },
         [](Orvane::Ui::Window& w) { return static_cast<OutOfLivesHomepageWindow&>(w).rvButton.Get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance("Life", 0);
        Orvane::Ui::Window& window = c.open();
        app->Step();
        Engine::Ui::Button* rv = c.rv(window);
        Click(rv);
        EXPECT_FALSE(rv->interactable()) << "no second video while one plays";
        // A skipped video costs nothing and leaves the window open, which is what allows the
        // second press below.
        ads->Answer(false);
        EXPECT_TRUE(rv->interactable());
        EXPECT_EQ(Balance("Life"), 0);
        EXPECT_FALSE(window.IsClosing());

        Click(rv);
        // Answer asserts that a video is pending, so this also proves that the second press asked
        // for a new one.
        ads->Answer(true);
        EXPECT_EQ(Balance("Life"), 1);
        EXPECT_THAT(Reasons("Life"), ElementsAre("Life_RV"));
        EXPECT_TRUE(window.IsClosing());
        // Lets the closing window disappear before the next case opens its own.
        Settle();
    }
}

TEST_F(Stores, OutOfLivesHomeLeavesForHome) {
    auto& window = windowCreator->CreateWindow<OutOfLivesWindow>();
    app->Step();
    Click(window.homepageButton.Get());
    EXPECT_THAT(log, ElementsAre("home"));
    // The video button is off once the player is leaving, so no video can start on the way out.
    EXPECT_FALSE(window.rvButton->interactable());
}

TEST_F(Stores, LoseProgressWarningContinueOrQuit) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "continue");
        SetBalance("Life", 3);
        windowCreator->CreateWindow<Modes::SettingsWindow>();
        auto& warning = windowCreator->CreateWindow<LoseProgressWarningWindow>();
        int quits = 0;
        // The callback captures quits by reference, and quits belongs to this pass of the loop.
        // The check inside it runs at the moment of leaving, which a check after the click could
        // not tell apart.
        warning.OnQuit = [&] {
            EXPECT_FALSE(windowCreator->IsAnyWindowsOpened()) << "the windows close before leaving";
            ++quits;
        };
        app->Step();
        Engine::Ui::Button* button = quit ? warning.quitButton.Get() : warning.continueButton.Get();
        Click(button);
        // The first press has already begun the closing. A press that still counted would spend a
        // second life and leave quits at 2.
        Click(button);  // a second press while it fades out
        // Read without stepping a frame, so windows that are still fading out no longer count as
        // open.
        EXPECT_FALSE(windowCreator->IsAnyWindowsOpened()) << "the settings window closes too";
        EXPECT_EQ(quits, quit ? 1 : 0);
        // Quitting takes 3 lives to 2 under the reason "Start Level"; continuing leaves them at 3.
        EXPECT_EQ(Balance("Life"), quit ? 2 : 3) << "one life for leaving, however many presses";
        if (quit) {
            EXPECT_THAT(Reasons("Life"), ElementsAre("Start Level"));
        }
        Settle();
    }
}

}  // namespace
}  // namespace Veltro::Granulo::StoresTest
