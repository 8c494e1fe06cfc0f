/*
 * Declares the entry point game code uses for ads, with the providers and rules behind it
 * injected. A caller asks with a Request or Has method, then awaits the matching Show method,
 * whose result tells how the ad ended. Provider events are raised again through the facade's own
 * events, so callers can subscribe here without knowing the providers. Initialize has to run
 * before those provider events get through.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/advertising/AdInterfaces.h"
#include "framework/advertising/AdServices.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"

namespace Engine {
// Forward declarations are enough for the shared_ptr members; the .cpp includes the full types.
class SignalBus;
}
namespace Orvane::Feedbacks {
class ISounds;
}
namespace Orvane::Utils {
class ICoroutineProvider;
}

namespace Orvane::Advertising {

// The facade over the ad providers: level, capping and switch gating of interstitials,
// the game muted while an ad plays, the view history, a 1-second rewarded availability
// poll and a signal for every request, start and end.
class Advertiser final : public IAdvertiser,
                         public Engine::Di::IInitializable,
                         public std::enable_shared_from_this<Advertiser> {
public:
    using Contracts = std::tuple<IAdvertiser>;
    using Inject = Engine::Di::Deps<IAdDisabler, IAdPlatformInitializer, IRevenueEventTracker, IInterstitialProvider,
                                    IRewardedProvider, IBannerProvider, IAdsInfoProvider, Utils::ICoroutineProvider,
                                    Feedbacks::ISounds, InterstitialConfig, IInterstitialsAvailabilityProvider,
                                    IAdCapping, Engine::SignalBus>;
    // The parameters keep the order of the types in Inject; change both together.
    Advertiser(std::shared_ptr<IAdDisabler> adDisabler, std::shared_ptr<IAdPlatformInitializer> platformInitializer,
               std::shared_ptr<IRevenueEventTracker> revenueEventTracker,
               std::shared_ptr<IInterstitialProvider> interstitialAdProvider,
               std::shared_ptr<IRewardedProvider> rewardedAdProvider, std::shared_ptr<IBannerProvider> bannerAdProvider,
               std::shared_ptr<IAdsInfoProvider> adsInfoProvider,
               std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider, std::shared_ptr<Feedbacks::ISounds> sounds,
               std::shared_ptr<InterstitialConfig> interstitialConfig,
               std::shared_ptr<IInterstitialsAvailabilityProvider> interstitialsAvailabilityProvider,
               std::shared_ptr<IAdCapping> adCapping, std::shared_ptr<Engine::SignalBus> signalBus);
    ~Advertiser() override;

    // An empty placement stands for one that was not set.
    bool HasInterstitialAndNotCapped(const std::string& placement, int level) const override;
    // Not a plain query: once level, capping and switch allow it, this fires a signal with the
    // provider's answer. Use HasInterstitialAndNotCapped to look without a signal.
    bool RequestInterstitial(const std::string& placement, int level) override;
    // Applies no level or capping check of its own; the provider alone decides.
    bool RequestRewarded(const std::string& placement) override;

    // Asks the provider only, so true does not mean that the game's rules allow an ad.
    bool HasInterstitialVideos() const override;
    // Leaves out the level check; the overload with a level adds it before calling this one.
    bool HasInterstitialAndNotCapped(const std::string& placement) const override;
    Engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interstitialAvailabilityChanged_; }
    Engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override;

    bool HasRewardedVideos() const override;
    bool HasRewardedVideoAndNotCapped(const std::string& placement) const override;
    // Raised both by the provider's event and by the poll, so listeners can get the same value
    // twice in a row.
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardedAvailabilityChanged_; }
    Engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override;

    void ShowBanner() override;
    void HideBanner() override;

    Engine::Event<const AdRevenueInfo&>& RevenueReceived() override { return revenueReceived_; }

    // Starts the platform, relays the providers' events and starts the availability poll.
    void Initialize() override;
    void OnRewardedVideoAvailabilityChanged(bool available);

private:
    // True when neither the capping nor the availability switch blocks the placement; the level is
    // not part of it.
    bool IsInterstitialNotCappedByGameLogic(const std::string& placement) const;
    bool PassesLevel(int level) const;
    // The poll's step: raises the rewarded availability event on a change.
    void PollStep(bool& remembered);

    std::shared_ptr<IAdDisabler> adDisabler_;
    std::shared_ptr<IAdPlatformInitializer> platformInitializer_;
    std::shared_ptr<IRevenueEventTracker> revenueEventTracker_;
    std::shared_ptr<IInterstitialProvider> interstitialAdProvider_;
    std::shared_ptr<IRewardedProvider> rewardedAdProvider_;
    std::shared_ptr<IBannerProvider> bannerAdProvider_;
    std::shared_ptr<IAdsInfoProvider> adsInfoProvider_;
    std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<Feedbacks::ISounds> sounds_;
    std::shared_ptr<InterstitialConfig> interstitialConfig_;
    std::shared_ptr<IInterstitialsAvailabilityProvider> interstitialsAvailabilityProvider_;
    std::shared_ptr<IAdCapping> adCapping_;
    std::shared_ptr<Engine::SignalBus> signalBus_;

    // Being declared before the subscriptions, the events are destroyed after them. Keep that
    // order, as the relay callbacks capture this and raise these events.
    Engine::Event<bool> interstitialAvailabilityChanged_;
    Engine::Event<bool> rewardedAvailabilityChanged_;
    Engine::Event<const AdRevenueInfo&> revenueReceived_;
    Engine::EventSubscription rewardedSubscription_;
    Engine::EventSubscription interstitialSubscription_;
    Engine::EventSubscription revenueSubscription_;
    bool initialized_ = false;
};

}  // namespace Orvane::Advertising
