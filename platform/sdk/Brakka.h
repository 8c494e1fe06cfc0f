#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The publisher services as the game sees them. Our desktop implementation lives beside.
namespace Engine::Sdk {

struct InitResult {
    bool success = true;
};

// Start-up of the services.
class IBrakkaLifecycle {
public:
    virtual ~IBrakkaLifecycle() = default;
    // Runs once the services are ready; at once for a late subscriber.
    virtual void SubscribeOnInitFinishedEvent(std::function<void(const InitResult&)> callback) = 0;
    virtual bool IsInitialized() const = 0;
};

// A negative value switches its rule off.
struct InterstitialDisplayConditions {
    int delayInSecondsBeforeFirstInterstitialAd = -1;
    int delayInSecondsBetweenInterstitialAds = -1;
    int maxGamesBetweenInterstitialAds = -1;
    int delayInSecondsBetweenRewardedVideoAndInterstitial = -1;
    int delayInSecondsBeforeSessionFirstInterstitial = -1;
    float delayInSecondsBetweenAppOpenAdAndInterstitial = -1.0f;
};

class IBrakkaAds {
public:
    virtual ~IBrakkaAds() = default;
    virtual void SetInterstitialAdsDisplayConditions(const InterstitialDisplayConditions& conditions) = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    // onComplete runs once, also when no ad was shown.
    virtual void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // onComplete runs once with whether the video was watched to the end.
    virtual void ShowRewardedVideo(std::function<void(bool)> onComplete) = 0;
};

class IBrakkaEvents {
public:
    virtual ~IBrakkaEvents() = default;
    virtual void OnGameStarted(const std::string& levelId) = 0;
    virtual void OnGameFinished(bool levelComplete, int score, const std::string& levelId) = 0;
    virtual void TrackCustomEvent(const std::string& eventName) = 0;
};

// Remote configuration values.
class IBrakkaRemoteValues {
public:
    virtual ~IBrakkaRemoteValues() = default;
    // The values of the item under this key as a JSON object, or nothing.
    virtual std::optional<std::string> ItemValues(std::string_view key) const = 0;
};

class IBrakkaPrivacy {
public:
    virtual ~IBrakkaPrivacy() = default;
    virtual void ShowPrivacySettings() = 0;
};

// Shows the game's own privacy screen where the services have none (the desktop).
class IPrivacyPresenter {
public:
    virtual ~IPrivacyPresenter() = default;
    virtual void Present() = 0;
};

}  // namespace Engine::Sdk
