/*
 * Checks when interstitials and rewarded videos may be shown, and how remote settings reach the
 * game. The provider combines the global config, the current mode and level, the install and login
 * dates and a pending lost life, then passes permitted requests to a recording ads service. Chance
 * makes one interstitial attempt and sees it through to the end. The config is a shared static, so
 * the fixture sets it up before the provider and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "game/meta/analytics/PlayerRecords.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/meta/sdk_bridge/BrakkaProvider.h"
#include "game/meta/sdk_bridge/BrakkaServices.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/DesktopBrakka.h"
#include "platform/tasks/TaskScheduler.h"
#include "tests/game/meta/support/MetaModes.h"

namespace Veltro::Granulo {
namespace {

using Modes::GameModeType;
using namespace std::chrono;

// Records the calls; each interstitial waits until finished by the test.
class RecordingAds final : public Engine::Sdk::IBrakkaAds {
public:
    void SetInterstitialAdsDisplayConditions(const Engine::Sdk::InterstitialDisplayConditions& c) override {
        conditions.push_back(c);
    }
    bool IsInterstitialAvailable() const override { return interstitialAvailable; }
    // Holds the callback instead of running it, so a test can see the task still waiting. Only the
    // latest callback is kept.
    void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions) override {
        ignored.push_back(ignoreConditions);
        pending = std::move(onComplete);
    }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    // Unlike interstitials, videos answer within the call.
    void ShowRewardedVideo(std::function<void(bool)> onComplete) override { onComplete(rewardedResult); }

    bool interstitialAvailable = true;
    bool rewardedAvailable = true;
    bool rewardedResult = true;
    std::vector<Engine::Sdk::InterstitialDisplayConditions> conditions;
    std::vector<bool> ignored;
    std::function<void()> pending;
};

class BrakkaBridge : public ::testing::Test {
protected:
    BrakkaBridge() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        // Global state: a test may change or drop it, and the next fixture starts again with a
        // fresh one.
        BrakkaConfig::Config = std::make_shared<BrakkaConfig>();
        BrakkaConfig::Config->useBrakka = true;
        BrakkaConfig::Config->levelsWithoutAds = 5;
        // Late evening on purpose: one more hour is already the next calendar day.
        dates->InstallDate = dates->CurrentLoginDate = sys_days{year{2024} / 3 / 1} + hours{23};
        auto& object = Engine::GameObject::Create("Brakka");
        provider = &object.AddComponent<BrakkaProvider>();
        // Dependencies are handed over before the first frame, because that is when Start runs and
        // needs them.
        provider->Construct(modes.controller, dates, ads, lifecycle);
        app->Step();  // Start
    }
    ~BrakkaBridge() override {
        BrakkaConfig::Config.reset();
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }
    // Whether an interstitial request reached the services.
    bool Chance() {
        // The recorder adds an entry for each request, so a longer list means that this one got
        // through.
        const auto before = ads->ignored.size();
        auto task = provider->TryShowInterstitial();
        const bool shown = ads->ignored.size() > before;
        // A refused attempt completes at once, so callers are not held up, while a shown one waits
        // for the ad to end.
        EXPECT_EQ(task.IsCompleted(), !shown);
        if (shown) {
            // Ends the ad, which must complete the waiting task.
            ads->pending();
            EXPECT_TRUE(task.IsCompletedSuccessfully());
        }
        return shown;
    }

    std::unique_ptr<Engine::App> app;
    Testing::ThreeModes modes;
    std::shared_ptr<DateDataSave> dates = std::make_shared<DateDataSave>();
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    std::shared_ptr<Engine::Sdk::BrakkaLifecycle> lifecycle = std::make_shared<Engine::Sdk::BrakkaLifecycle>();
    BrakkaProvider* provider = nullptr;
};

TEST_F(BrakkaBridge, InitialisationPassesTheDisplayConditionsAndTheNextInterstitialIgnoresThem) {
    // The conditions are sent only once the services have started, not when the provider does.
    EXPECT_TRUE(ads->conditions.empty());
    lifecycle->FinishInitialization();
    ASSERT_EQ(ads->conditions.size(), 1u);
    const auto& c = ads->conditions[0];
    EXPECT_EQ(c.delayInSecondsBeforeFirstInterstitialAd, 1);
    EXPECT_EQ(c.delayInSecondsBetweenInterstitialAds, 90);
    EXPECT_EQ(c.maxGamesBetweenInterstitialAds, 3);
    EXPECT_EQ(c.delayInSecondsBetweenRewardedVideoAndInterstitial, 90);
    EXPECT_EQ(c.delayInSecondsBeforeSessionFirstInterstitial, -1);
    EXPECT_FLOAT_EQ(c.delayInSecondsBetweenAppOpenAdAndInterstitial, -1.0f);

    modes.Enter(GameModeType::Alpha, 5);
    EXPECT_TRUE(Chance());
    EXPECT_TRUE(Chance());
    // Initialisation allows one interstitial to ignore the conditions, and showing it uses that
    // up: the first request passes true, the second false.
    EXPECT_EQ(ads->ignored, (std::vector<bool>{true, false}));
    // A new initialisation grants the exception again.
    provider->BrakkaInitialized();
    EXPECT_TRUE(Chance());
    EXPECT_TRUE(ads->ignored.back());
}

// The level id must reach the threshold, and being equal is enough. A Beta level's id is 10000
// plus its number, so level 1 passes at 10001 and fails at 10002. From the day after the install
// the threshold no longer applies, as the last case shows with level 1 against 5.
TEST_F(BrakkaBridge, TheThresholdComparesTheLevelIdAndADayAfterInstallOpensEveryLevel) {
    struct Case {
        GameModeType mode;
        int level;
        int levelsWithoutAds;
        int daysAfterInstall;
        bool can;
    };
    const Case cases[] = {
        {GameModeType::Alpha, 4, 5, 0, false},  {GameModeType::Alpha, 5, 5, 0, true},
        {GameModeType::Gamma, 4, 5, 0, false},  {GameModeType::Beta, 1, 10001, 0, true},
        {GameModeType::Beta, 1, 10002, 0, false}, {GameModeType::Alpha, 1, 5, 1, true},
    };
    for (const Case& c : cases) {
        modes.Enter(c.mode, c.level);
        BrakkaConfig::Config->levelsWithoutAds = c.levelsWithoutAds;
        // One hour later, but the next calendar day.
        dates->CurrentLoginDate = dates->InstallDate + hours{c.daysAfterInstall};
        EXPECT_EQ(provider->CanShowInterstitial(), c.can) << static_cast<int>(c.mode) << " " << c.level;
    }
    // The plain number and the event id differ here: 7 against 10007.
    modes.Enter(GameModeType::Beta, 7);
    EXPECT_EQ(provider->CurrentLevelNumber(), 7);
    EXPECT_EQ(provider->CurrentLevelNumberEventId(), 10007);
}

// The skip is used up only by an attempt that would otherwise have shown an ad. Level 1 is below
// the threshold of 5 and keeps it, level 6 spends it, and the attempt after that goes through.
TEST_F(BrakkaBridge, ALostLifeSkipsOneShowableChanceOnly) {
    modes.Enter(GameModeType::Alpha, 1);
    provider->PlayerLostLife(true);
    EXPECT_FALSE(Chance()) << "refused by the threshold";
    EXPECT_TRUE(provider->lostLife) << "a refused chance keeps the skip";
    modes.Enter(GameModeType::Alpha, 6);
    EXPECT_FALSE(Chance());
    EXPECT_FALSE(provider->lostLife);
    EXPECT_TRUE(Chance());
}

TEST_F(BrakkaBridge, SwitchedOffOrUnavailableAdsShowNothingAndVideosAnswerFalse) {
    modes.Enter(GameModeType::Alpha, 9);
    std::vector<bool> results;
    auto record = [&](bool watched) { results.push_back(watched); };
    provider->TryShowRewardedVideo(record);
    ads->rewardedResult = false;
    provider->TryShowRewardedVideo(record);
    ads->rewardedAvailable = false;
    // The service would now answer true, so the false that is recorded comes from the availability
    // check, before any video is requested.
    ads->rewardedResult = true;
    provider->TryShowRewardedVideo(record);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));

    // Each switch is turned back on before the next goes off, so every refusal has a single cause.
    ads->rewardedAvailable = true;
    ads->interstitialAvailable = false;
    EXPECT_FALSE(Chance());
    ads->interstitialAvailable = true;
    BrakkaConfig::Config->useBrakka = false;
    EXPECT_FALSE(Chance());
    provider->TryShowRewardedVideo(record);
    EXPECT_FALSE(results.back());
    // A missing config counts as a refusal and must not be dereferenced.
    BrakkaConfig::Config.reset();  // not loaded yet
    EXPECT_FALSE(provider->CanShowInterstitial());
}

// Subscribing does not report a start by itself: the handler runs when initialisation finishes.
// After that, the JSON stored under the config's name is read into the typed object, and both
// values differ from an unset config.
TEST(BrakkaRemoteConfigFeed, RemoteItemsAreReadFromTheServicesOnceTheyHaveStarted) {
    auto lifecycle = std::make_shared<Engine::Sdk::BrakkaLifecycle>();
    auto values = std::make_shared<Engine::Sdk::BrakkaRemoteValues>();
    values->SetItemValues("BrakkaConfig", R"({"useBrakka": true, "levelsWithoutAds": 12})");
    BrakkaRemoteConfig feed(lifecycle, values);
    bool started = false;
    feed.SubscribeOnInitFinishedEvent([&](const BrakkaInitResult& r) { started = r.success; });
    EXPECT_FALSE(started);
    lifecycle->FinishInitialization();
    EXPECT_TRUE(started);
    const auto config = GetItemOrDefault<BrakkaConfig>(feed);
    EXPECT_TRUE(config.useBrakka);
    EXPECT_EQ(config.levelsWithoutAds, 12);
}

}  // namespace
}  // namespace Veltro::Granulo
