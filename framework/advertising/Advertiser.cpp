/*
 * Runs interstitials, rewarded ads and banners through injected providers. A full-screen show
 * first mutes the sound and starts the provider's task, then hands that task to the Show
 * coroutine, which signals the start, waits, restores the sound, records the view and signals the
 * end. Level and capping are checked by the interstitial request and Has methods, not when
 * showing. Initialize must run to relay the provider events and start Poll, which holds the facade
 * weakly and ends when it is gone.
 */
#include "framework/advertising/Advertiser.h"

#include "framework/advertising/AdSignals.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/utils/CoroutineProvider.h"
#include "platform/core/Log.h"
#include "platform/signals/SignalBus.h"

namespace Orvane::Advertising {

namespace {

constexpr const char* GenericInterstitial = "GenericInt";
constexpr const char* GenericRewarded = "GenericRewarded";

// Falls back to the generic name with a logged error instead of refusing the show. An empty
// rewarded placement becomes GenericRewarded, and that name is what the provider, history and
// signals receive.
std::string PlacementOrGeneric(std::string placement, const char* generic) {
    if (!placement.empty()) return placement;
    Engine::Log::Error("Placement was not set, using generic");
    return generic;
}

// Asks the provider for the ad with the sound muted; a provider that throws at once leaves
// the sound as it was.
template <class F>
Engine::Task<AdWatchResult> StartMuted(Feedbacks::ISounds& sounds, F start) {
    // Muting comes before start so that an ad which begins at once is already silent. On success
    // the sound stays muted here and Show takes over the duty to unmute.
    sounds.Mute();
    try {
        return start();
    } catch (...) {
        sounds.Unmute();
        throw;
    }
}

// Parameters by value: the facade may go while an ad shows. The sound comes back however
// the ad ends, also when its provider fails.
template <class Started, class Watched>
Engine::Task<AdWatchResult> Show(Engine::Task<AdWatchResult> show, std::string placement,
                                 std::shared_ptr<Feedbacks::ISounds> sounds,
                                 std::shared_ptr<IAdsInfoProvider> adsInfo, std::shared_ptr<Engine::SignalBus> bus) {
    AdWatchResult result = AdWatchResult::NotAvailable;
    try {
        // Inside the try because a throwing listener must also bring the sound back.
        bus->Fire(Started{placement});
        result = co_await show;
    } catch (...) {
        sounds->Unmute();
        // A failed show is neither recorded nor signalled as ended; the exception goes on to
        // whoever awaits the task.
        throw;
    }
    // Unmuting first means an exception from the history or a listener cannot leave the game
    // silent. The view is then registered before the signal, so listeners run after the history
    // has been told.
    sounds->Unmute();
    adsInfo->RegisterAdWatch(placement, result);
    bus->Fire(Watched{placement, result});
    co_return result;
}

Engine::Routine Poll(std::weak_ptr<Advertiser> advertiser, std::shared_ptr<IRewardedProvider> rewarded,
                     std::shared_ptr<IAdDisabler> disabler, std::shared_ptr<IBannerProvider> banner) {
    // Taken when the poll starts, so the state at that time is not reported. Readings of false,
    // false, true, true raise the event once, with true.
    bool remembered = rewarded->HasRewardedVideos();
    for (;;) {
        auto self = advertiser.lock();
        if (!self) co_return;
        const bool now = rewarded->HasRewardedVideos();
        if (now != remembered) {
            remembered = now;
            self->RewardedAdAvailabilityChanged().Raise(now);
        }
        // Repeated on every pass, so a banner brought up after ads were removed is hidden again
        // about a second later at most.
        if (disabler->ShouldDisableAds()) banner->HideBanner();
        // The strong reference must go before the wait, otherwise the sleeping poll would keep the
        // facade alive.
        self.reset();
        co_yield Engine::WaitForSeconds{1.0f};
    }
}

}  // namespace

Advertiser::Advertiser(std::shared_ptr<IAdDisabler> adDisabler, std::shared_ptr<IAdPlatformInitializer> platformInitializer,
                       std::shared_ptr<IRevenueEventTracker> revenueEventTracker,
                       std::shared_ptr<IInterstitialProvider> interstitialAdProvider,
                       std::shared_ptr<IRewardedProvider> rewardedAdProvider,
                       std::shared_ptr<IBannerProvider> bannerAdProvider,
                       std::shared_ptr<IAdsInfoProvider> adsInfoProvider,
                       std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider,
                       std::shared_ptr<Feedbacks::ISounds> sounds, std::shared_ptr<InterstitialConfig> interstitialConfig,
                       std::shared_ptr<IInterstitialsAvailabilityProvider> interstitialsAvailabilityProvider,
                       std::shared_ptr<IAdCapping> adCapping, std::shared_ptr<Engine::SignalBus> signalBus)
    : adDisabler_(std::move(adDisabler)),
      platformInitializer_(std::move(platformInitializer)),
      revenueEventTracker_(std::move(revenueEventTracker)),
      interstitialAdProvider_(std::move(interstitialAdProvider)),
      rewardedAdProvider_(std::move(rewardedAdProvider)),
      bannerAdProvider_(std::move(bannerAdProvider)),
      adsInfoProvider_(std::move(adsInfoProvider)),
      coroutineProvider_(std::move(coroutineProvider)),
      sounds_(std::move(sounds)),
      interstitialConfig_(std::move(interstitialConfig)),
      interstitialsAvailabilityProvider_(std::move(interstitialsAvailabilityProvider)),
      adCapping_(std::move(adCapping)),
      signalBus_(std::move(signalBus)) {}

Advertiser::~Advertiser() = default;

void Advertiser::Initialize() {
    if (initialized_) return;
    // Set before the work, so a repeated call cannot subscribe twice or start a second poll.
    initialized_ = true;
    platformInitializer_->Start();
    rewardedSubscription_ = rewardedAdProvider_->RewardedAdAvailabilityChanged().Subscribe(
        [this](bool available) { OnRewardedVideoAvailabilityChanged(available); });
    interstitialSubscription_ = interstitialAdProvider_->InterstitialAdAvailabilityChanged().Subscribe(
        [this](bool available) { interstitialAvailabilityChanged_.Raise(available); });
    revenueSubscription_ = revenueEventTracker_->RevenueReceived().Subscribe(
        [this](const AdRevenueInfo& info) { revenueReceived_.Raise(info); });
    // weak_from_this needs the facade to be owned by a shared_ptr; otherwise the pointer is empty
    // and the poll ends on its first pass.
    coroutineProvider_->StartCoroutine(Poll(weak_from_this(), rewardedAdProvider_, adDisabler_, bannerAdProvider_));
}

void Advertiser::OnRewardedVideoAvailabilityChanged(bool available) { rewardedAvailabilityChanged_.Raise(available); }

bool Advertiser::PassesLevel(int level) const { return level >= interstitialConfig_->General.LevelToShowAd; }

bool Advertiser::IsInterstitialNotCappedByGameLogic(const std::string& placement) const {
    if (adCapping_->IsCapped(placement)) return false;
    return interstitialsAvailabilityProvider_->IsAvailable();
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement, int level) const {
    return PassesLevel(level) && HasInterstitialAndNotCapped(placement);
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement) const {
    // The game's rules are checked first, so the provider is not asked when they refuse.
    return IsInterstitialNotCappedByGameLogic(placement) && interstitialAdProvider_->HasInterstitialAndNotCapped(placement);
}

bool Advertiser::RequestInterstitial(const std::string& placement, int level) {
    // A refusal by the game's own rules returns without a signal, so an InterstitialAdRequested
    // carrying false means that the provider said no.
    if (!PassesLevel(level) || !IsInterstitialNotCappedByGameLogic(placement)) return false;
    const bool available = interstitialAdProvider_->HasInterstitialAndNotCapped(placement);
    signalBus_->Fire(InterstitialAdRequested{placement, available});
    return available;
}

bool Advertiser::RequestRewarded(const std::string& placement) {
    const bool available = rewardedAdProvider_->HasRewardedVideoAndNotCapped(placement);
    signalBus_->Fire(RewardedAdRequested{placement, available});
    return available;
}

bool Advertiser::HasInterstitialVideos() const { return interstitialAdProvider_->HasInterstitialVideos(); }
bool Advertiser::HasRewardedVideos() const { return rewardedAdProvider_->HasRewardedVideos(); }
bool Advertiser::HasRewardedVideoAndNotCapped(const std::string& placement) const {
    return rewardedAdProvider_->HasRewardedVideoAndNotCapped(placement);
}

Engine::Task<AdWatchResult> Advertiser::ShowInterstitialAd(std::string placement) {
    // Returns with no mute, signal or history entry. ShowRewardedAd has no such check, so rewarded
    // ads can still be shown after ads are removed.
    if (adDisabler_->ShouldDisableAds()) return Engine::FromResult(AdWatchResult::Disabled);
    placement = PlacementOrGeneric(std::move(placement), GenericInterstitial);
    // Keep this a separate statement: the lambda reads placement by reference, and placement is
    // moved away in the next call.
    auto show = StartMuted(*sounds_, [&] { return interstitialAdProvider_->ShowInterstitialAd(placement); });
    return Show<InterstitialAdStarted, InterstitialAdWatched>(std::move(show), std::move(placement), sounds_,
                                                              adsInfoProvider_, signalBus_);
}

Engine::Task<AdWatchResult> Advertiser::ShowRewardedAd(std::string placement) {
    placement = PlacementOrGeneric(std::move(placement), GenericRewarded);
    auto show = StartMuted(*sounds_, [&] { return rewardedAdProvider_->ShowRewardedAd(placement); });
    return Show<RewardedAdStarted, RewardedAdWatched>(std::move(show), std::move(placement), sounds_, adsInfoProvider_,
                                                      signalBus_);
}

void Advertiser::ShowBanner() {
    constexpr const char* placement = "default";
    if (adDisabler_->ShouldDisableAds()) {
        signalBus_->Fire(BannerRequested{placement, false});
        return;
    }
    // If the provider throws, this is the only banner signal sent, since the other two follow its
    // return.
    signalBus_->Fire(BannerRequested{placement, true});
    bannerAdProvider_->ShowBanner();
    signalBus_->Fire(BannerStarted{placement});
    signalBus_->Fire(BannerWatched{placement});
}

void Advertiser::HideBanner() { bannerAdProvider_->HideBanner(); }

}  // namespace Orvane::Advertising
