#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/sdk/DesktopBrakka.h"
#include "platform/sdk/DesktopStore.h"

namespace Engine::Sdk {
namespace {

using namespace std::chrono_literals;

// The lifecycle keeps its first result. A subscriber that arrives before the finish is held until
// then, and one that arrives later is called inside the subscribe call with the stored result.
TEST(BrakkaLifecycle, WaitingSubscribersRunOnceAtTheFinishAndLateOnesAtOnce) {
    BrakkaLifecycle lifecycle;
    std::vector<bool> results;
    lifecycle.SubscribeOnInitFinishedEvent([&](const InitResult& r) { results.push_back(r.success); });
    EXPECT_TRUE(results.empty());
    lifecycle.FinishInitialization({false});
    lifecycle.SubscribeOnInitFinishedEvent([&](const InitResult& r) { results.push_back(r.success); });
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    // Nobody is waiting any more, so a second finish, even with a different result, calls no one.
    lifecycle.FinishInitialization();
    EXPECT_EQ(results.size(), 2u) << "a subscriber is called once";
}

// Plays the ad window: Present only stores the callback, and the test ends the ad by calling
// pending. It holds one callback at a time, so a further Present replaces the earlier one. The
// callback stays after use, which lets a test report twice.
class ManualPresenter final : public IAdPresenter {
public:
    void Present(AdKind kind, std::function<void(bool)> done) override {
        kinds.push_back(kind);
        pending = std::move(done);
    }
    std::vector<AdKind> kinds;
    std::function<void(bool)> pending;
};

class DesktopAds : public ::testing::Test {
protected:
    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    std::shared_ptr<ManualPresenter> presenter = std::make_shared<ManualPresenter>();
    // Members are initialised in declaration order, so clock and presenter must stay above ads,
    // which is built from them.
    DesktopBrakkaAds ads{BrakkaAdsSettings{}, clock, presenter};
    int completions = 0;
    void Interstitial(bool ignore) {
        ads.ShowInterstitial([this] { ++completions; }, ignore);
    }
};

// The caller's completion must run whether or not an ad appears, because game flow continues from
// it. A refused interstitial therefore completes inside the call, and a shown one only when the
// presenter reports back.
TEST_F(DesktopAds, AnInterstitialRefusedByTheConditionsCompletesAtOnceAndIgnoringThemShowsIt) {
    InterstitialDisplayConditions conditions;
    conditions.delayInSecondsBeforeFirstInterstitialAd = 1;
    conditions.delayInSecondsBetweenInterstitialAds = 90;
    ads.SetInterstitialAdsDisplayConditions(conditions);

    Interstitial(false);  // before the first delay
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(presenter->kinds.empty());

    Interstitial(true);
    EXPECT_EQ(completions, 1) << "waits for the ad window";
    presenter->pending(true);
    presenter->pending(true);  // a second report is ignored
    EXPECT_EQ(completions, 2);

    // Time counts from the forced ad, which starts the delay like an ordinary one. At 89 seconds
    // the request is refused and the count stays 1; at exactly 90 the ad is shown.
    clock->Advance(89s);
    Interstitial(false);
    EXPECT_EQ(ads.InterstitialsShown(), 1);
    clock->Advance(1s);
    Interstitial(false);
    EXPECT_EQ(ads.InterstitialsShown(), 2);
}

TEST_F(DesktopAds, ARewardedVideoHoldsBackInterstitialsAndReportsItsResult) {
    InterstitialDisplayConditions conditions;
    conditions.delayInSecondsBetweenRewardedVideoAndInterstitial = 90;
    ads.SetInterstitialAdsDisplayConditions(conditions);
    std::vector<bool> results;
    ads.ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
    // The video was not watched to the end, yet it still starts the 90 second hold on
    // interstitials.
    presenter->pending(false);
    EXPECT_EQ(results, std::vector<bool>{false});
    Interstitial(false);
    EXPECT_EQ(ads.InterstitialsShown(), 0);
    // The refused interstitial still completes.
    EXPECT_EQ(completions, 1);
}

TEST(DesktopAdsSettings, UnavailableAdsEndAtOnceAndWithoutAWindowTheSettingDecides) {
    auto clock = std::make_shared<TestClock>();
    BrakkaAdsSettings settings;
    settings.rewardedWatched = false;
    // With no presenter given, a rewarded video ends inside the call and rewardedWatched supplies
    // its result.
    DesktopBrakkaAds ads(settings, clock);
    std::vector<bool> results;
    ads.ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
    // Availability is tested before the result setting, so this second video reports false
    // although rewardedWatched is now true, and it is not counted as shown.
    ads.Settings().rewardedAvailable = false;
    ads.Settings().rewardedWatched = true;
    ads.ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(ads.RewardedShown(), 1);

    int completions = 0;
    ads.Settings().interstitialAvailable = false;
    // Ignoring the display conditions does not override availability: the callback runs, but
    // nothing is shown or counted.
    ads.ShowInterstitial([&] { ++completions; }, true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ads.InterstitialsShown(), 0);
}

// Collects the lines; fails the first time when told to.
struct LineSink final : IEventLogSink {
    void AppendLine(const std::string& line) override {
        if (failOnce) {
            // Cleared before the throw, so that only this one line is lost and the next call
            // succeeds.
            failOnce = false;
            throw std::runtime_error("disk full");
        }
        lines.push_back(line);
    }
    bool failOnce = false;
    std::vector<std::string> lines;
};

TEST(BrakkaEventLog, KeepsEveryEventInOrderAndWritesOneLineEach) {
    auto sink = std::make_shared<LineSink>();
    BrakkaEventLog log(sink);
    log.OnGameStarted("7");
    log.OnGameFinished(false, 0, "7");
    log.TrackCustomEvent("OOS_7");
    log.OnGameFinished(true, 0, "8");
    // The string comes last in OnGameFinished but second in LoggedEvent, followed by the won flag
    // and the number.
    const std::vector<LoggedEvent> expected{{LoggedEvent::Kind::GameStarted, "7"},
                                            {LoggedEvent::Kind::GameFinished, "7", false, 0},
                                            {LoggedEvent::Kind::Custom, "OOS_7"},
                                            {LoggedEvent::Kind::GameFinished, "8", true, 0}};
    EXPECT_EQ(log.Events(), expected);
    EXPECT_EQ(sink->lines, (std::vector<std::string>{"started 7", "finished 7 lost", "event OOS_7", "finished 8 won"}));

    // A sink that can not write loses that line only.
    sink->failOnce = true;
    log.TrackCustomEvent("OOM_8");
    log.TrackCustomEvent("Revive_8");
    EXPECT_EQ(sink->lines.back(), "event Revive_8");
    // Four events from above plus these two: the event whose line failed is still kept in memory.
    EXPECT_EQ(log.Events().size(), 6u);
}

TEST(BrakkaRemoteValues, ValuesGivenInCodeAndNothingForAnUnknownItem) {
    BrakkaRemoteValues values;
    values.SetItemValues("BrakkaConfig", R"({"useBrakka": true})");
    // The text comes back exactly as it was set, without being parsed.
    EXPECT_EQ(values.ItemValues("BrakkaConfig"), std::optional<std::string>(R"({"useBrakka": true})"));
    EXPECT_FALSE(values.ItemValues("NoSuchItem").has_value());
}

// Records every callback as a line.
class Listener final : public IPurchaseDelegate {
public:
    void OnPurchaseComplete(const ProductInfo& p, const PurchaseReceipt&) override { lines.push_back("complete " + p.ProductId); }
    void OnPurchaseFailure(ZelvoPurchaseFailureReason reason, const ProductInfo* p) override {
        // The reason is written as its enum number, so the expected lines below depend on the
        // order of the enum's values. A missing product is written as a question mark.
        lines.push_back("failure " + std::to_string(static_cast<int>(reason)) + " " + (p ? p->ProductId : "?"));
        if (onFailure) onFailure();
    }
    void OnInitializeSuccess() override { lines.push_back("ready"); }
    void OnInitializeFailure(InitializationFailureReason) override { lines.push_back("init failed"); }
    std::vector<std::string> lines;
    // Runs inside the failure callback, so a test can change the store's listeners while it is
    // still notifying them.
    std::function<void()> onFailure;
};

// The default outcome, Manual, leaves a purchase pending until ResolvePendingPurchase is called.
BrakkaStoreSettings TwoProducts(PurchaseOutcome outcome = PurchaseOutcome::Manual) {
    BrakkaStoreSettings settings;
    settings.outcome = outcome;
    settings.products = {{"coins_small", "$0.99"}, {"coins_big", "$4.99"}};
    return settings;
}

TEST(DesktopStore, PricesReadinessAndLateListeners) {
    DesktopStore store(TwoProducts());
    Listener early, late;
    store.AddIapPurchaseDelegate(early);
    store.AddIapPurchaseDelegate(early);  // once only
    store.Initialize();
    // The store is already initialised, so the listener hears of it while being added.
    store.AddIapPurchaseDelegate(late);
    EXPECT_EQ(early.lines, std::vector<std::string>{"ready"});
    EXPECT_EQ(late.lines, std::vector<std::string>{"ready"});
    EXPECT_EQ(store.GetLocalizedProductPrice("coins_big"), "$4.99");
    EXPECT_EQ(store.GetLocalizedProductPrice("nothing"), "");

    BrakkaStoreSettings failing;
    failing.initializes = false;
    DesktopStore broken(failing);
    Listener l;
    broken.AddIapPurchaseDelegate(l);
    broken.Initialize();
    // A store that failed to start refuses the purchase with reason 0. The listener is both
    // registered and passed in here, yet it hears the failure once.
    broken.BuyIAPProduct("coins_small", l);
    EXPECT_EQ(l.lines, (std::vector<std::string>{"init failed", "failure 0 coins_small"}));
}

TEST(DesktopStore, OutcomesReachEveryRegisteredListener) {
    DesktopStore store(TwoProducts());
    Listener a, b;
    store.AddIapPurchaseDelegate(a);
    store.AddIapPurchaseDelegate(b);
    store.Initialize();
    // Drops the start-up line, so that the expected list holds purchase results alone.
    a.lines.clear();
    b.lines.clear();

    store.BuyIAPProduct("coins_small", a);
    store.BuyIAPProduct("coins_big", b);  // one purchase at a time
    EXPECT_TRUE(store.HasPendingPurchase());
    store.ResolvePendingPurchase(PurchaseOutcome::Complete);
    store.BuyIAPProduct("coins_big", b);
    store.ResolvePendingPurchase(PurchaseOutcome::Cancel);
    store.BuyIAPProduct("coins_big", b);
    store.ResolvePendingPurchase(PurchaseOutcome::Decline);
    store.BuyIAPProduct("unknown", b);
    // The refusal of coins_big comes first, because it is reported at once while coins_small is
    // still pending. Both listeners get the same list, whichever of them was passed to the
    // purchase.
    const std::vector<std::string> expected{"failure 1 coins_big", "complete coins_small", "failure 4 coins_big",
                                            "failure 5 coins_big", "failure 2 unknown"};
    EXPECT_EQ(a.lines, expected);
    EXPECT_EQ(b.lines, expected);
}

TEST(DesktopStore, AListenerRemovedDuringACallbackHearsNothingMore) {
    DesktopStore store(TwoProducts());
    Listener first, second;
    // The first listener removes the second while the store is still going through its listeners,
    // so the store must check that a listener is still registered before calling it.
    first.onFailure = [&] { store.RemoveIapPurchaseDelegate(second); };
    store.AddIapPurchaseDelegate(first);
    store.AddIapPurchaseDelegate(second);
    store.Initialize();
    store.BuyIAPProduct("coins_small", first);
    store.ResolvePendingPurchase(PurchaseOutcome::Cancel);
    EXPECT_EQ(second.lines, std::vector<std::string>{"ready"});
}

}  // namespace
}  // namespace Engine::Sdk
