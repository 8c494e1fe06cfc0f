/*
 * Drives the meta screen's buttons and counters through the shared window fixture and checks what
 * the player would see and what each click causes. Each test sets the remote configs, balances or
 * ad service first, then builds the component with its child objects, injects it and steps the app
 * so that it starts with that state. The table tests destroy their objects after each row and let
 * frames pass, because the canvas, the windows and the ad counters are shared by all rows of a
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/wallet/CurrencyIndicators.h"
#include "game/meta/buttons/EndlessButtonSetup.h"
#include "game/meta/buttons/IndicatorController.h"
#include "game/meta/buttons/PrivacyButton.h"
#include "game/meta/buttons/RewardedVideoButton.h"
#include "game/meta/stores/GameMoneyPurchase.h"
#include "game/meta/stores/StoreWindows.h"
#include "platform/core/Log.h"
#include "tests/game/meta/stores/MetaWindowFixture.h"

namespace Veltro::Granulo::StoresTest {
namespace {

using ::testing::ElementsAre;
using Orvane::Wallet::CurrencyIndicatorAnimated;

class MetaButtons : public MetaWindowFixture {
protected:
    // Puts a new component on its own rect under the canvas. It is neither injected nor started
    // yet, so the caller can still fill in its references.
    template <class T>
    T& Make(const char* name) {
        Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect(name, canvasTransform);
        return rt.gameObject().AddComponent<T>();
    }
    Engine::GameObject& Child(Engine::Component& owner, const char* name) {
        return Engine::Ui::CreateRect(name, &owner.transform()).gameObject();
    }
    // Completes what Make began: call it once the references are set, since the frame step starts
    // the component and start-up code may read them.
    template <class T>
    T& Started(T& component) {
        container.Inject(component);
        app->Step();
        return component;
    }

    // The counter is injected here but not stepped, so it goes through its first frame together
    // with the controller that refers to it.
    CurrencyIndicatorAnimated& Counter(const char* currency) {
        auto& indicator = Make<CurrencyIndicatorAnimated>(currency);
        indicator.currency = currency;
        indicator.counter = &Child(indicator, "Counter").AddComponent<Engine::Ui::Text>("");
        indicator.storeButton = &Child(indicator, "Store").AddComponent<Engine::Ui::Button>();
        container.Inject(indicator);
        return indicator;
    }
};

// --- IndicatorController

TEST_F(MetaButtons, CountersAndStoreShortcutsFollowTheRemoteSwitches) {
    struct Case {
        bool lives, coins;
    };
    // All four combinations are run, as the two switches affect different parts of the same lives
    // counter.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives << " coins " << c.coins);
        SetRemote({.coins = c.coins, .lives = c.lives});
        auto& controller = Make<IndicatorController>("Indicators");
        controller.livesDisplay = &Counter("Life");
        controller.coinsDisplay = &Counter("Coin");
        Started(controller);

        EXPECT_EQ(controller.livesDisplay->gameObject().activeSelf(), c.lives);
        EXPECT_EQ(controller.coinsDisplay->gameObject().activeSelf(), c.coins);
        // The active flag read here is the button's own. With lives off and coins on, the counter
        // is hidden while its store button still reports active.
        EXPECT_EQ(controller.livesDisplay->StoreButton()->gameObject().activeSelf(), c.coins)
            << "lives are bought with coins";

        Click(controller.livesDisplay->StoreButton());
        // The window depends on the lives switch alone. With lives on and coins off the button is
        // inactive, yet a click raised on it is still expected to open the store.
        EXPECT_EQ(OpenCount<LivesStoreWindow>(), c.lives ? 1 : 0);
        Click(controller.coinsDisplay->StoreButton());
        EXPECT_EQ(OpenCount<CoinsStoreWindow>(), c.coins ? 1 : 0);

        // The open windows and the three objects must go before the next row, or its window counts
        // would include those of this one.
        windowCreator->CloseAll();
        Engine::Destroy(controller.livesDisplay->gameObject());
        Engine::Destroy(controller.coinsDisplay->gameObject());
        Engine::Destroy(controller.gameObject());
        Settle();
    }
}

TEST_F(MetaButtons, CountersStayHiddenWithoutRemoteItems) {
    // An empty config pointer is a different case from a loaded config with its switches off; both
    // have to leave the counters hidden.
    LivesConfig::Config.reset();
    CoinConfig::Config.reset();
    auto& controller = Make<IndicatorController>("Indicators");
    controller.livesDisplay = &Counter("Life");
    controller.coinsDisplay = &Counter("Coin");
    Started(controller);
    EXPECT_FALSE(controller.livesDisplay->gameObject().activeSelf());
    EXPECT_FALSE(controller.coinsDisplay->gameObject().activeSelf());
}

// --- EndlessButtonSetup

TEST_F(MetaButtons, EndlessButtonShowsTheTicketOrTheCoinPrice) {
    struct Case {
        const char* name;
        int price;
        int tickets;
        bool control, free, paid;
        const char* freeText;
        const char* paidText;
    };
    // A price of 0 wins over any tickets: the first row owns 3 and still shows just the control
    // object. Otherwise one ticket or more shows the ticket count, shortened from 1500 to 1.50k,
    // and the price of 50 appears when the count is 0.
    const Case cases[] = {
        {"free mode", 0, 3, true, false, false, "", ""},
        {"one ticket", 50, 1, false, true, false, "1", ""},
        {"many tickets", 50, 1500, false, true, false, "1.50k", ""},
        {"no ticket", 50, 0, false, false, true, "", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Just the last field differs between rows; it is the price shown when no ticket is left.
        SetRemote({}, EconomyConfig{30, 30, 80, 120, c.price});
        SetBalance("Survival", c.tickets);
        auto& setup = Make<EndlessButtonSetup>("Endless");
        setup.freeIcon = &Child(setup, "Free");
        setup.paidIcon = &Child(setup, "Paid");
        setup.freeAmount = &Child(setup, "FreeAmount").AddComponent<Engine::Ui::Text>("");
        setup.paidAmount = &Child(setup, "PaidAmount").AddComponent<Engine::Ui::Text>("");
        setup.controlButton = &Child(setup, "Control");
        // Starts switched off, so finding it active in the free row proves that the setup turned
        // it on.
        setup.controlButton->SetActive(false);
        Started(setup);

        EXPECT_EQ(setup.controlButton->activeSelf(), c.control);
        EXPECT_EQ(setup.freeIcon->activeSelf(), c.free);
        EXPECT_EQ(setup.paidIcon->activeSelf(), c.paid);
        EXPECT_EQ(setup.freeAmount->text(), c.freeText);
        EXPECT_EQ(setup.paidAmount->text(), c.paidText);
        Engine::Destroy(setup.gameObject());
        Settle(2);
    }
}

TEST_F(MetaButtons, EndlessModeIsFreeWithoutTheRemoteItem) {
    EconomyConfig::Config.reset();
    // Without a config object the price falls back to 0, the same value that selects free mode in
    // the table above.
    EXPECT_EQ(EndlessButtonSetup::SurvivalPrice(), 0);
}

// --- RV_Button

class VideoButton : public MetaButtons {
protected:
    // Gives one component both of its button forms, a plain one and a pair with an active and an
    // inactive look, so the tests can click either and compare them. The result listener is
    // attached before the component starts.
    RV_Button& Build(bool oneTimeOnly) {
        auto& rv = Make<RV_Button>("RV");
        rv.oneTimeOnly = oneTimeOnly;
        auto& tib = Child(rv, "TwoLooks").AddComponent<TwoImageButton>();
        tib.activeButton = &Engine::Ui::CreateRect("Active", &tib.transform()).gameObject().AddComponent<Engine::Ui::Button>();
        tib.inactiveButton =
            &Engine::Ui::CreateRect("Inactive", &tib.transform()).gameObject().AddComponent<Engine::Ui::Button>();
        rv.tib_rvButton = &tib;
        rv.default_rvButton = &Child(rv, "Plain").AddComponent<Engine::Ui::Button>();
        results = rv.OnRV_Result.Subscribe([this](bool watched) {
            watchedResults.push_back(watched);
            // The reward is paid by this listener and not by the button. The balance therefore
            // counts reports: one watched video gives 10 coins, and a result delivered twice would
            // give 20.
            if (watched) wallet->Add(Money("Coin", 10), "Doubled reward");
        });
        return Started(rv);
    }
    // Reads the state from the plain button and checks on each call that the two-look button
    // agrees.
    static bool Enabled(RV_Button& rv) {
        const bool plain = rv.default_rvButton->interactable();
        EXPECT_EQ(plain, rv.tib_rvButton.Get()->ButtonState()) << "both buttons agree";
        return plain;
    }

    std::vector<bool> watchedResults;
    Engine::EventSubscription results;
};

TEST_F(VideoButton, AWatchedVideoRewardsOnceAndOneTimeButtonsStayOff) {
    for (bool oneTime : {false, true}) {
        SCOPED_TRACE(oneTime ? "one time only" : "repeatable");
        watchedResults.clear();
        SetBalance("Coin", 0);
        RV_Button& rv = Build(oneTime);

        Click(rv.default_rvButton.Get());
        EXPECT_FALSE(Enabled(rv)) << "off while the video plays";
        // Two further attempts while the first video is pending, one by direct call and one
        // through the other button. Neither may reach the ad service, so its count stays at 1.
        rv.StartWatchingRV();
        Click(rv.tib_rvButton->activeButton.Get());
        EXPECT_EQ(ads->shown, 1) << "one video at a time";

        // The callback is copied first so that it can be called again after Answer has used the
        // pending one.
        auto answer = ads->pending;
        ads->Answer(true);
        answer(true);  // the services answer twice
        EXPECT_THAT(watchedResults, ElementsAre(true));
        EXPECT_EQ(Balance("Coin"), 10);
        // After a watched video the repeatable button comes back on, while the one-time button
        // stays off for good.
        EXPECT_EQ(Enabled(rv), !oneTime);

        Engine::Destroy(rv.gameObject());
        Settle(2);
        // The ad service outlives the button, so its count is cleared for the second pass, which
        // expects 1 again.
        ads->shown = 0;
    }
}

TEST_F(VideoButton, ASkippedVideoGivesNothingAndReEnables) {
    // A one-time button is used on purpose: neither a skipped nor a refused video may use up its
    // single chance, and only the watched one at the end switches it off.
    RV_Button& rv = Build(true);
    SetBalance("Coin", 0);
    Click(rv.tib_rvButton->activeButton.Get());
    ads->Answer(false);
    EXPECT_THAT(watchedResults, ElementsAre(false));
    EXPECT_EQ(Balance("Coin"), 0);
    EXPECT_TRUE(Enabled(rv));

    // No Answer call follows here, since an unavailable ad reports its refusal during the click
    // itself.
    ads->available = false;  // refused at once
    Click(rv.default_rvButton.Get());
    EXPECT_THAT(watchedResults, ElementsAre(false, false));
    EXPECT_TRUE(Enabled(rv));

    ads->available = true;
    Click(rv.default_rvButton.Get());
    ads->Answer(true);
    EXPECT_THAT(watchedResults, ElementsAre(false, false, true));
    EXPECT_FALSE(Enabled(rv));
}

TEST_F(VideoButton, AVideoEndingAfterTheButtonIsGoneReportsNothing) {
    RV_Button& rv = Build(false);
    Click(rv.default_rvButton.Get());
    Engine::Destroy(rv.gameObject());
    // Lets the destruction take effect before the answer arrives, so the callback runs with its
    // button already gone.
    Settle(2);
    ads->Answer(true);
    EXPECT_TRUE(watchedResults.empty());
}

TEST_F(VideoButton, WithoutTheBridgeTheVideoIsRefusedAtOnce) {
    // With null registered no video can start. The click alone must produce the false result and
    // leave the button usable, as nothing will answer later.
    brakka->Registry(nullptr);
    RV_Button& rv = Build(false);
    Click(rv.default_rvButton.Get());
    EXPECT_THAT(watchedResults, ElementsAre(false));
    EXPECT_TRUE(Enabled(rv));
}

// --- GDPR_Button

class CountingPrivacy final : public Engine::Sdk::IBrakkaPrivacy {
public:
    void ShowPrivacySettings() override { ++shown; }
    int shown = 0;
};

TEST_F(MetaButtons, PrivacyButtonOpensThePrivacyScreen) {
    auto privacy = std::make_shared<CountingPrivacy>();
    // The service is bound before the button is injected, so that injection can supply it.
    container.Bind<Engine::Sdk::IBrakkaPrivacy>().FromInstance(std::shared_ptr<Engine::Sdk::IBrakkaPrivacy>(privacy));
    auto& button = Make<Engine::Ui::Button>("Privacy");
    Started(button.gameObject().AddComponent<GDPR_Button>());
    Click(&button);
    EXPECT_EQ(privacy->shown, 1);
}

TEST_F(MetaButtons, PrivacyButtonWithoutTheScreenOnlyWarns) {
    auto& button = Make<Engine::Ui::Button>("Privacy");
    Started(button.gameObject().AddComponent<GDPR_Button>());
    std::vector<std::string> warnings;
    // Listening begins after the button has started, so the expected single warning can come only
    // from the click. No privacy service is bound in this test.
    auto listening = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    Click(&button);
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace Veltro::Granulo::StoresTest
