#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/sdk/Brakka.h"
#include "platform/sdk/BrakkaSettings.h"
#include "platform/tasks/Cancellation.h"

namespace Engine {
class IClock;
}

// Our local stand-in for the publisher services; nothing here reaches a network.
namespace Engine::Sdk {

// Finishes at construction when told to, else when FinishInitialization is called.
class BrakkaLifecycle final : public IBrakkaLifecycle {
public:
    explicit BrakkaLifecycle(bool initialized = false) : initialized_(initialized) {}

    void SubscribeOnInitFinishedEvent(std::function<void(const InitResult&)> callback) override;
    bool IsInitialized() const override { return initialized_; }
    // Calls every waiting subscriber once.
    void FinishInitialization(InitResult result = {});

private:
    bool initialized_;
    InitResult result_;
    std::vector<std::function<void(const InitResult&)>> waiting_;
};

enum class AdKind { Interstitial, Rewarded };

// Shows an ad on screen (the fake ad window) and reports whether it was watched.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void Present(AdKind kind, std::function<void(bool watched)> done) = 0;
};

// Interstitials and rewarded videos. Without a presenter an ad ends at once with the
// settings' result. The time rules of the display conditions are applied in real time.
class DesktopBrakkaAds final : public IBrakkaAds {
public:
    DesktopBrakkaAds(BrakkaAdsSettings settings, std::shared_ptr<IClock> clock,
                     std::shared_ptr<IAdPresenter> presenter = nullptr);

    void SetInterstitialAdsDisplayConditions(const InterstitialDisplayConditions& conditions) override;
    bool IsInterstitialAvailable() const override { return settings_.interstitialAvailable; }
    void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions) override;
    bool IsRewardedVideoAvailable() const override { return settings_.rewardedAvailable; }
    void ShowRewardedVideo(std::function<void(bool)> onComplete) override;

    const InterstitialDisplayConditions& Conditions() const { return conditions_; }
    BrakkaAdsSettings& Settings() { return settings_; }
    int InterstitialsShown() const { return interstitialsShown_; }
    int RewardedShown() const { return rewardedShown_; }

private:
    bool ConditionsAllow() const;
    void Present(AdKind kind, std::function<void(bool)> done);

    BrakkaAdsSettings settings_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<IAdPresenter> presenter_;
    InterstitialDisplayConditions conditions_;
    double startTime_ = 0.0;
    std::optional<double> lastInterstitial_;
    std::optional<double> lastRewarded_;
    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
};

struct LoggedEvent {
    enum class Kind { GameStarted, GameFinished, Custom };
    Kind kind = Kind::Custom;
    std::string name;  // level id or event name
    bool levelComplete = false;
    int score = 0;
    bool operator==(const LoggedEvent&) const = default;
};

// Where the event log also puts each event, one line each (a file in the data folder).
class IEventLogSink {
public:
    virtual ~IEventLogSink() = default;
    virtual void AppendLine(const std::string& line) = 0;
};

// Keeps every event in order and writes it to the log and to the sink, if any.
class BrakkaEventLog final : public IBrakkaEvents {
public:
    explicit BrakkaEventLog(std::shared_ptr<IEventLogSink> sink = nullptr) : sink_(std::move(sink)) {}

    // "started 7", "finished 7 won", "finished 7 lost", "event OOS_7".
    static std::string ToLine(const LoggedEvent& event);

    void OnGameStarted(const std::string& levelId) override;
    void OnGameFinished(bool levelComplete, int score, const std::string& levelId) override;
    void TrackCustomEvent(const std::string& eventName) override;

    const std::vector<LoggedEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    void Keep(LoggedEvent event);

    std::shared_ptr<IEventLogSink> sink_;
    std::vector<LoggedEvent> events_;
};

// Values given in code win over the profile's <key>.json (assets/Remote/ by default; a
// profile in a subfolder, "Remote/<name>", gives another set of values).
class BrakkaRemoteValues final : public IBrakkaRemoteValues {
public:
    static constexpr const char* DefaultFolder = "Remote";
    explicit BrakkaRemoteValues(std::string folder = DefaultFolder) : folder_(std::move(folder)) {}

    std::optional<std::string> ItemValues(std::string_view key) const override;
    void SetItemValues(std::string key, std::string json) { items_[std::move(key)] = std::move(json); }

private:
    std::string folder_;
    std::map<std::string, std::string, std::less<>> items_;
};

// No consent dialog on the desktop: counts and logs the request.
class BrakkaPrivacyScreen final : public IBrakkaPrivacy {
public:
    void ShowPrivacySettings() override;
    int TimesShown() const { return timesShown_; }

private:
    int timesShown_ = 0;
};

}  // namespace Engine::Sdk
