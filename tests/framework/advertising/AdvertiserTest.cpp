/*
 * Checks the advertiser, its ad history, the ad type helpers and the ad disabler. Each fixture
 * test calls Build, drives the advertiser through the hand-operated provider, banner or switches,
 * and compares what was logged or counted. Completing a show runs the rest of the advertiser's
 * work at once, so only the polling tests run frames. The last three tests use their objects
 * alone, without the fixture.
 */
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "framework/advertising/AdvertisingInstaller.h"
#include "platform/core/Log.h"

namespace Orvane::Advertising::Testing {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

class AdvertiserTest : public AdFixture {};

// Interstitial requests under the level threshold, the group and global cappings and both switches.
TEST_F(AdvertiserTest, InterstitialRequestsUnderEachCappingRule) {
    struct View {
        const char* placement;
        // Counted back from the moment of the request, which is 100 s after `start`.
        int secondsAgo;
    };
    struct Case {
        const char* name;
        std::vector<View> history;
        const char* placement;
        int level;
        bool switchOn;
        bool providerHasAd;
        bool expected;
        // Whether a request signal is expected; it differs from `expected` when the rules allow an
        // ad but the provider has none.
        bool signalled;
    };
    // The global cap is 30 s, the group of A and B has 60 s and C has 10 s. A view of B 45 s ago
    // blocks A, one 70 s ago does not. C after 15 s has passed its own 10 but not the global 30. D
    // is in no group, so 5 s blocks it and 35 s does not. With A seen 90 s ago and B 50 s ago, A
    // is blocked, as 50 is under 60.
    const Case cases[] = {
        {"empty history", {}, "A", 3, true, true, true, true},
        {"level below threshold", {}, "A", 2, true, true, false, false},
        {"group member seen within its capping", {{"B", 45}}, "A", 3, true, true, false, false},
        {"group member seen after its capping", {{"B", 70}}, "A", 3, true, true, true, true},
        {"other placement within global capping", {{"C", 5}}, "D", 3, true, true, false, false},
        {"own group passed, global still caps", {{"C", 15}}, "C", 3, true, true, false, false},
        {"global capping passed", {{"D", 35}}, "D", 3, true, true, true, true},
        {"rewarded view caps globally", {{"Shop", 20}}, "A", 3, true, true, false, false},
        {"newest view decides within a group", {{"A", 90}, {"B", 50}}, "A", 3, true, true, false, false},
        {"availability switch off", {}, "A", 3, false, true, false, false},
        {"provider has no ad", {}, "A", 3, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new history for each case; it has to be replaced before Build, which hands it to the
        // capping and the advertiser.
        adsInfo = std::make_shared<AdsInfoProvider>(time);
        GeneralInterstitialConfig general;
        general.LevelToShowAd = 3;
        general.GlobalTimeCapping = 30;
        general.SpecificCappings = {{{"A", "B"}, 60}, {{"C"}, 10}};
        Build(general);
        // Oldest first, so the history ends newest first.
        std::vector<View> views = c.history;
        // For ages 90 and 50 this registers at 10 s and then at 50 s, so the clock does not step
        // back within a case.
        std::sort(views.begin(), views.end(), [](const View& a, const View& b) { return a.secondsAgo > b.secondsAgo; });
        for (const View& v : views) {
            At(100s - std::chrono::seconds(v.secondsAgo));
            adsInfo->RegisterAdWatch(v.placement, AdWatchResult::Watched);
        }
        At(100s);
        // Set after Build, so the case's value is the last one written to the switch.
        availability->Toggle(c.switchOn);
        provider->available = c.providerHasAd;
        log.clear();

        // Both calls must agree, yet the log below holds one line at most: asking about an ad is
        // silent and only the request signals.
        EXPECT_EQ(advertiser->HasInterstitialAndNotCapped(c.placement, c.level), c.expected);
        EXPECT_EQ(advertiser->RequestInterstitial(c.placement, c.level), c.expected);
        const Strings signalled{std::string("InterstitialAdRequested ") + c.placement + " " +
                                std::to_string(c.providerHasAd)};
        EXPECT_EQ(log, c.signalled ? signalled : Strings{});
    }
}

TEST_F(AdvertiserTest, AvailabilitySwitchStartsFromTheSettings) {
    EXPECT_FALSE(availability->IsAvailable());
    GeneralInterstitialConfig general;
    general.InterstitialsEnabled = false;
    Build(general);
    EXPECT_FALSE(advertiser->RequestInterstitial("A", 10));
    // The same advertiser follows the switch at once, with no second Build.
    availability->Toggle(true);
    EXPECT_TRUE(advertiser->RequestInterstitial("A", 10));
}

TEST_F(AdvertiserTest, RewardedRequestSignalsTheAnswer) {
    Build();
    // The signal is sent for a refusal too, with the answer as its last number.
    provider->available = false;
    EXPECT_FALSE(advertiser->RequestRewarded("Shop"));
    provider->available = true;
    EXPECT_TRUE(advertiser->RequestRewarded("Shop"));
    EXPECT_EQ(log, (Strings{"RewardedAdRequested Shop 0", "RewardedAdRequested Shop 1"}));
}

TEST_F(AdvertiserTest, AdsPlayMutedAndAreRegisteredAndSignalledWhenDone) {
    Build();
    At(10s);
    auto rewarded = advertiser->ShowRewardedAd("Shop");
    // The show has already reached the provider when the call returns, so its effects can be
    // checked before the ad ends.
    EXPECT_TRUE(provider->mutedWhileShown);
    EXPECT_TRUE(sounds->muted);
    EXPECT_EQ(log, Strings{"RewardedAdStarted Shop"});
    // A view is recorded at the end of the ad, with its result; a closed one is recorded too.
    EXPECT_TRUE(adsInfo->AdInfos().empty());
    provider->current.SetResult(AdWatchResult::Closed);
    ASSERT_TRUE(rewarded.IsCompleted());
    EXPECT_EQ(rewarded.Result(), AdWatchResult::Closed);
    EXPECT_FALSE(sounds->muted);
    ASSERT_EQ(adsInfo->AdInfos().size(), 1u);
    EXPECT_EQ(adsInfo->AdInfos()[0].Placement, "Shop");
    EXPECT_EQ(adsInfo->AdInfos()[0].WatchResult, AdWatchResult::Closed);
    EXPECT_EQ(adsInfo->LastAdWatchTime("Shop"), start + 10s);

    log.clear();
    auto inter = advertiser->ShowInterstitialAd("LevelEnd");
    provider->current.SetResult(AdWatchResult::Watched);
    EXPECT_EQ(inter.Result(), AdWatchResult::Watched);
    // The last number is the result: AdWatchResult::Watched is 0.
    EXPECT_EQ(log, (Strings{"InterstitialAdStarted LevelEnd", "InterstitialAdWatched LevelEnd 0"}));
    EXPECT_EQ(sounds->mutes, 2);
    EXPECT_EQ(sounds->unmutes, 2);
}

// The failure reaches the caller; the sound comes back either way.
TEST_F(AdvertiserTest, AFailingProviderLeavesTheSoundOn) {
    struct Case {
        const char* name;
        // True throws from the provider's call itself; false fails the task already handed out.
        bool atOnce;
        bool rewarded;
    };
    for (const Case& c : {Case{"fails when asked", true, true}, Case{"fails while showing", false, true},
                          Case{"interstitial fails while showing", false, false}}) {
        SCOPED_TRACE(c.name);
        Build();
        provider->throwsAtOnce = c.atOnce;
        auto show = [&] { return c.rewarded ? advertiser->ShowRewardedAd("Shop") : advertiser->ShowInterstitialAd("End"); };
        if (c.atOnce) {
            EXPECT_THROW(show(), std::runtime_error);
        } else {
            auto ad = show();
            EXPECT_TRUE(sounds->muted);
            provider->current.SetException(std::make_exception_ptr(std::runtime_error("ad window gone")));
            ASSERT_TRUE(ad.IsCompleted());
            // The task is complete but faulted, and asking for its result throws the stored
            // exception.
            EXPECT_THROW(ad.Result(), std::runtime_error);
        }
        EXPECT_FALSE(sounds->muted);
    }
}

TEST_F(AdvertiserTest, DisabledAdsSkipInterstitialsButNotRewardedVideos) {
    Build();
    disabler->RemoveAds();
    auto inter = advertiser->ShowInterstitialAd("LevelEnd");
    // The skipped ad gives a finished task with its own result, so a caller waiting for it goes
    // on; no mute, signal or provider call happens.
    ASSERT_TRUE(inter.IsCompleted());
    EXPECT_EQ(inter.Result(), AdWatchResult::Disabled);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sounds->mutes, 0);
    EXPECT_TRUE(provider->shown.empty());

    auto rewarded = advertiser->ShowRewardedAd("Shop");
    EXPECT_EQ(provider->shown, Strings{"Shop"});
    provider->current.SetResult(AdWatchResult::Watched);
    EXPECT_TRUE(AdWatchResultExtensions::IsWatched(rewarded.Result()));
}

TEST_F(AdvertiserTest, UnsetPlacementsAreLoggedAndReplaced) {
    Build();
    Strings errors;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    auto rewarded = advertiser->ShowRewardedAd("");
    provider->current.SetResult(AdWatchResult::Watched);
    auto inter = advertiser->ShowInterstitialAd("");
    provider->current.SetResult(AdWatchResult::Watched);
    EXPECT_EQ(provider->shown, (Strings{"GenericRewarded", "GenericInt"}));
    EXPECT_EQ(errors, Strings(2, "Placement was not set, using generic"));
}

TEST_F(AdvertiserTest, AFailedShowSkipsTheStepsAfterIt) {
    Build();
    auto rewarded = advertiser->ShowRewardedAd("Shop");
    provider->current.SetException(std::make_exception_ptr(std::runtime_error("network")));
    // The failure stops the work that follows the provider's answer: no view is recorded and no
    // watched signal comes after the started one.
    EXPECT_TRUE(rewarded.IsFaulted());
    EXPECT_TRUE(adsInfo->AdInfos().empty());
    EXPECT_EQ(log, Strings{"RewardedAdStarted Shop"});
}

TEST_F(AdvertiserTest, BannerSignalsAndTheDisabledSwitch) {
    Build();
    advertiser->ShowBanner();
    EXPECT_EQ(banner->shows, 1);
    EXPECT_EQ(log, (Strings{"BannerRequested default 1", "BannerStarted default", "BannerWatched default"}));
    log.clear();
    disabler->RemoveAds();
    advertiser->ShowBanner();
    EXPECT_EQ(banner->shows, 1);
    // The request is still signalled, with 0, but the provider is not called, so the count stays
    // at 1.
    EXPECT_EQ(log, Strings{"BannerRequested default 0"});
    advertiser->HideBanner();
    // The count is exact because no frames run here; the poll would add hides of its own while ads
    // are disabled.
    EXPECT_EQ(banner->hides, 1);
}

TEST_F(AdvertiserTest, PollRaisesRewardedAvailabilityOnlyOnAChange) {
    Build();
    EXPECT_EQ(banner->starts, 1);
    std::vector<bool> changes;
    auto sub = advertiser->RewardedAdAvailabilityChanged().Subscribe([&](bool v) { changes.push_back(v); });
    app->RunFrames(400);
    EXPECT_TRUE(changes.empty());
    provider->available = false;
    app->RunFrames(130);  // the next step within a second
    EXPECT_EQ(changes, std::vector<bool>{false});
    app->RunFrames(400);
    // Further polls see the same false, so there is no second event.
    EXPECT_EQ(changes, std::vector<bool>{false});
    provider->rewardChanged.Raise(true);  // relayed from the provider
    // The provider's event passes straight through with no frame run, although its flag is still
    // false.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(AdvertiserTest, PollHidesTheBannerWhileAdsAreDisabled) {
    Build();
    disabler->RemoveAds();
    app->RunFrames(250);
    // A lower bound, as the poll repeats the hide and the exact number depends on how many steps
    // fit in the frames.
    EXPECT_GE(banner->hides, 2);
}

TEST_F(AdvertiserTest, RevenueIsPassedOn) {
    Build();
    std::vector<double> values;
    auto sub = advertiser->RevenueReceived().Subscribe([&](const AdRevenueInfo& i) { values.push_back(i.Value); });
    AdRevenueInfo info;
    info.Value = 0.25;
    // The banner object is also the revenue tracker given to the advertiser, so raising its event
    // is enough.
    banner->revenue.Raise(info);
    EXPECT_EQ(values, std::vector<double>{0.25});
}

TEST(AdsInfoProviderTest, KeepsTheNewestThirtyTwoViewsAndNeverCountsAsLongAgo) {
    auto clock = std::make_shared<Engine::TestClock>();
    AdsInfoProvider info(std::make_shared<TimeProvider>(clock));
    // No view reads as the earliest time and the longest span, so a check on elapsed time passes.
    EXPECT_EQ(info.LastAdWatchTime(), TimePoint::min());
    EXPECT_EQ(info.TimeSinceLastAdWatched("x"), TimeSpan::max());
    for (int i = 0; i < 40; ++i) {
        clock->Advance(std::chrono::seconds(1));
        info.RegisterAdWatch("p" + std::to_string(i), AdWatchResult::Watched);
    }
    // Of p0 to p39 the newest 32 stay, p39 down to p8; the dropped p7 then looks as if it was
    // never watched.
    ASSERT_EQ(info.AdInfos().size(), 32u);
    EXPECT_EQ(info.AdInfos().front().Placement, "p39");
    EXPECT_EQ(info.AdInfos().back().Placement, "p8");
    EXPECT_EQ(info.LastAdWatchTime("p7"), TimePoint::min());
    // p37 was seen at 38 s and the clock stands at 40 s.
    EXPECT_EQ(info.TimeSinceLastAdWatched("p37"), std::chrono::seconds(2));
}

TEST(AdTypesTest, WatchedResultsAndShortNames) {
    for (int r = 0; r <= 6; ++r) {
        const auto result = static_cast<AdWatchResult>(r);
        EXPECT_EQ(AdWatchResultExtensions::IsWatched(result),
                  result == AdWatchResult::Watched || result == AdWatchResult::Clicked);
    }
    EXPECT_EQ(AdFormatExt::ToShortName(AdFormat::Interstitial), "inter");
    EXPECT_EQ(AdFormatExt::ToShortName(AdFormat::Rewarded), "reward");
    EXPECT_EQ(AdFormatExt::ToShortName(AdFormat::Banner), "banner");
    EXPECT_EQ(AdFormatExt::ToShortName(AdFormat::Mrec), "mrec");
    // A value outside the listed formats gets a fixed name instead of failing.
    EXPECT_EQ(AdFormatExt::ToShortName(static_cast<AdFormat>(9)), "unknown");
}

TEST(AdDisablerTest, SavedUnderItsIdAndRestored) {
    auto registry = std::make_shared<Saves::SaveablesRegistry>(std::make_shared<Saves::SaveInjector>());
    AdDisabler disabler;
    disabler.Construct(registry);
    EXPECT_EQ(registry->SaveablesTypes().count("AdDisabler"), 1u);

    disabler.PrepareInitial();
    EXPECT_FALSE(disabler.ShouldDisableAds());
    int raised = 0;
    auto sub = disabler.AdsDisabled().Subscribe([&] { ++raised; });
    disabler.RemoveAds();
    EXPECT_EQ(raised, 1);
    const AdDisableSaveData saved = disabler.Serialize();
    EXPECT_TRUE(saved.ShouldDisable);

    // A second object with no registry takes its state from the saved data alone.
    AdDisabler restored;
    restored.Deserialize(saved);
    EXPECT_TRUE(restored.ShouldDisableAds());
}

}  // namespace
}  // namespace Orvane::Advertising::Testing
