/*
 * Gives the advertising tests a real Advertiser surrounded by hand-driven test doubles and a
 * simulated clock. The fixture's constructor sets up the app, the signal bus and the subscriptions
 * that turn each signal into a line of `log`; Build then makes the config, capping and advertiser
 * from the shared parts. A show goes from the advertiser to HandProvider, which leaves it pending
 * until the test completes `current`. MuteSounds is shared by both, so the provider can note
 * whether sound was off when an ad began. Build must run before `advertiser` is used.
 */
#pragma once
#include <stdexcept>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/advertising/AdInterfaces.h"
#include "framework/advertising/AdServices.h"
#include "framework/advertising/AdSignals.h"
#include "framework/advertising/Advertiser.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "framework/utils/ComponentOnNewObject.h"
#include "framework/utils/CoroutineProvider.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/signals/SignalInstaller.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"

namespace Orvane::Advertising::Testing {

// Records mute state; the rest does nothing.
class MuteSounds final : public Feedbacks::ISounds {
public:
    bool SoundsEnabled() const override { return true; }
    void SetSoundsEnabled(bool) override {}
    bool MusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    // The counters grow on each call, even when the flag does not change, so a test can tell a
    // single mute from a doubled one.
    void Mute() override { muted = true; ++mutes; }
    void Unmute() override { muted = false; ++unmutes; }
    void PlayTheme(std::shared_ptr<const Engine::AudioClip>, float) override {}
    void PlaySound(std::shared_ptr<const Engine::AudioClip>, float, float, float, float) override {}
    void SetMasterVolume(float, float) override {}
    bool muted = false;
    int mutes = 0, unmutes = 0;
};

// A provider of both full-screen kinds, finished by hand.
class HandProvider final : public IInterstitialProvider, public IRewardedProvider {
public:
    explicit HandProvider(std::shared_ptr<MuteSounds> sounds) : sounds_(std::move(sounds)) {}
    // One flag answers all four availability queries, so both kinds of ad come and go together and
    // the provider itself caps nothing.
    bool HasInterstitialVideos() const override { return available; }
    bool HasInterstitialAndNotCapped(const std::string&) const override { return available; }
    Engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interChanged; }
    Engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override { return Show(placement); }
    bool HasRewardedVideos() const override { return available; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return available; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardChanged; }
    Engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override { return Show(placement); }

    bool available = true;
    // Fails as soon as it is asked, before returning an ad.
    bool throwsAtOnce = false;
    // The mute state at the moment of the latest show, not over its whole length.
    bool mutedWhileShown = false;
    std::vector<std::string> shown;
    Engine::TaskCompletionSource<AdWatchResult> current;
    Engine::Event<bool> interChanged, rewardChanged;

private:
    Engine::Task<AdWatchResult> Show(const std::string& placement) {
        // This is a plain function, so the exception leaves the call itself rather than arriving
        // in a task, and the placement is not recorded.
        if (throwsAtOnce) throw std::runtime_error("no ad network");
        shown.push_back(placement);
        mutedWhileShown = sounds_->muted;
        // Each show needs a fresh source, as the last one may already be completed. Only the
        // newest is kept, so finish one ad before starting the next.
        current = {};
        return current.Task();
    }
    std::shared_ptr<MuteSounds> sounds_;
};

// One object plays three roles, so tests find the banner calls, the platform start and the revenue
// event in one place.
class CountingBanner final : public IBannerProvider, public IAdPlatformInitializer, public IRevenueEventTracker {
public:
    void ShowBanner() override { ++shows; }
    void HideBanner() override { ++hides; }
    void Start() override { ++starts; }
    Engine::Event<const AdRevenueInfo&>& RevenueReceived() override { return revenue; }
    int shows = 0, hides = 0, starts = 0;
    Engine::Event<const AdRevenueInfo&> revenue;
};

// A facade over hand-driven providers, on the simulated clock.
class AdFixture : public ::testing::Test {
protected:
    using Clock = std::chrono::system_clock;

    AdFixture() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        container.Install<Engine::SignalBusInstaller>();
        bus = container.Resolve<Engine::SignalBus>();
        bus->DeclareSignal<RewardedAdRequested>();
        bus->DeclareSignal<RewardedAdStarted>();
        bus->DeclareSignal<RewardedAdWatched>();
        bus->DeclareSignal<InterstitialAdRequested>();
        bus->DeclareSignal<InterstitialAdStarted>();
        bus->DeclareSignal<InterstitialAdWatched>();
        bus->DeclareSignal<BannerRequested>();
        bus->DeclareSignal<BannerStarted>();
        bus->DeclareSignal<BannerWatched>();
        // Flags and results are logged as numbers, so a request for Shop with no ad reads
        // "RewardedAdRequested Shop 0".
        subs.push_back(bus->Subscribe<RewardedAdRequested>(
            [this](const RewardedAdRequested& s) { Log("RewardedAdRequested", s.placement, s.isAdAvailable); }));
        subs.push_back(bus->Subscribe<RewardedAdStarted>([this](const RewardedAdStarted& s) { Log("RewardedAdStarted", s.placement); }));
        subs.push_back(bus->Subscribe<RewardedAdWatched>(
            [this](const RewardedAdWatched& s) { Log("RewardedAdWatched", s.placement, static_cast<int>(s.result)); }));
        subs.push_back(bus->Subscribe<InterstitialAdRequested>(
            [this](const InterstitialAdRequested& s) { Log("InterstitialAdRequested", s.placement, s.isAdAvailable); }));
        subs.push_back(bus->Subscribe<InterstitialAdStarted>(
            [this](const InterstitialAdStarted& s) { Log("InterstitialAdStarted", s.placement); }));
        subs.push_back(bus->Subscribe<InterstitialAdWatched>(
            [this](const InterstitialAdWatched& s) { Log("InterstitialAdWatched", s.placement, static_cast<int>(s.result)); }));
        subs.push_back(bus->Subscribe<BannerRequested>(
            [this](const BannerRequested& s) { Log("BannerRequested", s.placement, s.isAdAvailable); }));
        subs.push_back(bus->Subscribe<BannerStarted>([this](const BannerStarted& s) { Log("BannerStarted", s.placement); }));
        subs.push_back(bus->Subscribe<BannerWatched>([this](const BannerWatched& s) { Log("BannerWatched", s.placement); }));
    }
    ~AdFixture() override {
        // The advertiser goes before the coroutines it was given, and both before the app. Members
        // are destroyed only after this body, so without these resets they would outlive the app
        // and the shutdowns below.
        advertiser.reset();
        coroutines.reset();
        app.reset();
        // These are process-wide, so clearing them keeps one test's tasks, tweens and time from
        // reaching the next.
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    // Can be called again in one test: config, capping, coroutines and advertiser are new, while
    // the log, provider, sounds, switch and ad history carry over. Replace `adsInfo` before
    // calling, because the capping and the advertiser are given the pointer here.
    void Build(GeneralInterstitialConfig general = {}) {
        config = std::make_shared<InterstitialConfig>(availability, std::move(general));
        config->Initialize();
        capping = std::make_shared<AdCapping>(config, adsInfo);
        coroutines = Utils::MakeComponentOnNewObject<Utils::CoroutineProvider>("Coroutines");
        // The banner is passed three times and the provider twice, once for each interface they
        // implement.
        advertiser = std::make_shared<Advertiser>(disabler, banner, banner, provider, provider, banner, adsInfo,
                                                  coroutines, sounds, config, availability, capping, bus);
        advertiser->Initialize();
    }

    // Sets a time counted from `start`, not from now: At(10s) after At(100s) moves the clock back.
    void At(Clock::duration sinceStart) { clock->SetUtcNow(start + sinceStart); }

    template <class... A>
    void Log(const char* name, const std::string& placement, A... more) {
        // std::to_string prints a bool as 0 or 1, and the fold adds each value after a space; with
        // no extra values the line is just name and placement.
        std::string line = std::string(name) + " " + placement;
        ((line += " " + std::to_string(more)), ...);
        log.push_back(line);
    }

    std::unique_ptr<Engine::App> app;
    Engine::Di::Container container{"Project"};
    std::shared_ptr<Engine::SignalBus> bus;
    std::vector<Engine::SignalSubscription> subs;
    std::vector<std::string> log;

    // Initialisers run in declaration order and several of these use an earlier one: the clock
    // needs `start`, the time provider the clock, the ad history the time provider, and the ad
    // provider the sounds.
    const Clock::time_point start = Clock::time_point(std::chrono::sys_days{std::chrono::year{2025} / 3 / 1});
    std::shared_ptr<Engine::TestClock> clock = std::make_shared<Engine::TestClock>(start);
    std::shared_ptr<TimeProvider> time = std::make_shared<TimeProvider>(clock);
    std::shared_ptr<AdsInfoProvider> adsInfo = std::make_shared<AdsInfoProvider>(time);
    std::shared_ptr<MuteSounds> sounds = std::make_shared<MuteSounds>();
    std::shared_ptr<HandProvider> provider = std::make_shared<HandProvider>(sounds);
    std::shared_ptr<CountingBanner> banner = std::make_shared<CountingBanner>();
    std::shared_ptr<AdDisabler> disabler = std::make_shared<AdDisabler>();
    std::shared_ptr<InterstitialsAvailabilityController> availability =
        std::make_shared<InterstitialsAvailabilityController>();
    // These stay null until Build.
    std::shared_ptr<InterstitialConfig> config;
    std::shared_ptr<AdCapping> capping;
    std::shared_ptr<Utils::ICoroutineProvider> coroutines;
    std::shared_ptr<Advertiser> advertiser;
};

}  // namespace Orvane::Advertising::Testing
