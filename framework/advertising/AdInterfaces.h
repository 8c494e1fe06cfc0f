/*
 * Declares the abstract services through which ads are shown, limited and recorded. Showing an ad
 * yields a task that ends in an AdWatchResult, while availability and revenue are announced
 * through events that subscribers attach to. Views go into IAdsInfoProvider, whose elapsed times
 * give a capping implementation what it needs to hold a placement back. IAdvertiser joins the
 * showing interfaces into one and adds checks that take the level.
 */
#pragma once
#include <chrono>
#include <string>

#include "framework/advertising/AdTypes.h"
#include "platform/core/Event.h"
#include "platform/tasks/Task.h"

namespace Orvane::Advertising {

using TimePoint = std::chrono::system_clock::time_point;
using TimeSpan = std::chrono::system_clock::duration;

class IAdPlatformInitializer {
public:
    virtual ~IAdPlatformInitializer() = default;
    virtual void Start() = 0;
};

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual AdFormat Format() const = 0;
    virtual void Start() = 0;
};

class IInterstitialProvider {
public:
    virtual ~IInterstitialProvider() = default;
    virtual bool HasInterstitialVideos() const = 0;
    virtual bool HasInterstitialAndNotCapped(const std::string& placement) const = 0;
    virtual Engine::Event<bool>& InterstitialAdAvailabilityChanged() = 0;
    // The placement is taken by value, so a task that finishes later need not rely on the caller's
    // string.
    virtual Engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) = 0;
};

// Method names repeat the ad kind, which lets IAdvertiser inherit this and IInterstitialProvider
// without their members clashing.
class IRewardedProvider {
public:
    virtual ~IRewardedProvider() = default;
    virtual bool HasRewardedVideos() const = 0;
    virtual bool HasRewardedVideoAndNotCapped(const std::string& placement) const = 0;
    virtual Engine::Event<bool>& RewardedAdAvailabilityChanged() = 0;
    virtual Engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) = 0;
};

class IBannerProvider {
public:
    virtual ~IBannerProvider() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

class IRevenueEventTracker {
public:
    virtual ~IRevenueEventTracker() = default;
    virtual Engine::Event<const AdRevenueInfo&>& RevenueReceived() = 0;
};

// The game's one way to ads: the providers behind level, time and switch gating.
class IAdvertiser : public IInterstitialProvider,
                    public IRewardedProvider,
                    public IBannerProvider,
                    public IRevenueEventTracker {
public:
    using IInterstitialProvider::HasInterstitialAndNotCapped;
    // Declaring this overload would hide the inherited one-argument form, hence the using
    // declaration above.
    virtual bool HasInterstitialAndNotCapped(const std::string& placement, int level) const = 0;
    // Gives a plain bool at once, unlike ShowInterstitialAd, whose caller can await the watch
    // result.
    virtual bool RequestInterstitial(const std::string& placement, int level) = 0;
    virtual bool RequestRewarded(const std::string& placement) = 0;
};

class IAdDisabler {
public:
    virtual ~IAdDisabler() = default;
    virtual Engine::Event<>& AdsDisabled() = 0;
    virtual bool ShouldDisableAds() const = 0;
    virtual void RemoveAds() = 0;
};

class IAdCapping {
public:
    virtual ~IAdCapping() = default;
    virtual bool IsCapped(const std::string& placement) const = 0;
};

// The ad views of this run, newest first. Without a view, times read as TimePoint::min()
// and the time since as TimeSpan::max().
class IAdsInfoProvider {
public:
    virtual ~IAdsInfoProvider() = default;
    // Check for TimePoint::min() before doing arithmetic on this value, since subtracting it from
    // the current time overflows.
    virtual TimePoint LastAdWatchTime() const = 0;
    virtual TimePoint LastAdWatchTime(const std::string& placement) const = 0;
    // The maximum for "never" lets callers compare against a minimum wait without a special case.
    virtual TimeSpan TimeSinceLastAdWatched() const = 0;
    virtual TimeSpan TimeSinceLastAdWatched(const std::string& placement) const = 0;
    // No time is passed in; AdsInfoProvider stamps the view from its ITimeProvider.
    virtual void RegisterAdWatch(const std::string& placement, AdWatchResult watchResult) = 0;
};

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    // UTC.
    virtual TimePoint CurrentTime() const = 0;
};

class IInterstitialsAvailabilityProvider {
public:
    virtual ~IInterstitialsAvailabilityProvider() = default;
    virtual bool IsAvailable() const = 0;
};

class IInterstitialsAvailabilityController {
public:
    virtual ~IInterstitialsAvailabilityController() = default;
    virtual void Toggle(bool available) = 0;
    virtual void ApplyDefault(bool available) = 0;
};

}  // namespace Orvane::Advertising
