/*
 * Declares the dispatcher that game code calls through IAnalytics, so callers need not know which
 * platforms are connected. Events are passed on during the call itself, with nothing queued or
 * stored.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/analytics/IAnalytics.h"
#include "platform/di/Container.h"

namespace Orvane::Analytics {

// Hands every event to each platform whose tags match; a platform that throws is
// logged and skipped.
class Analytics final : public IAnalytics {
public:
    static constexpr const char* NoPlatformsWarning = "No analytics platforms connected";
    // A platform carrying this tag gets every event, whatever tag the event has.
    static constexpr const char* DebugLogTag = "DebugLog";

    using Contracts = std::tuple<IAnalytics>;
    using Inject = Engine::Di::Deps<Engine::Di::All<IAnalyticsPlatform>>;
    // An empty list is allowed: each event then logs the warning above and goes nowhere.
    explicit Analytics(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms);

    // The overloads without a tag send an empty one, which reaches all connected platforms.
    void TrackGameEvent(const std::string& eventName) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, const std::string& param) override;
    void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void TrackBusinessEvent(const BusinessEvent& event) override;

    // An event whose tag suits no connected platform is dropped without a log entry.
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName, const std::string& paramName,
                               int param) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName, const std::string& paramName,
                               const std::string& param) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                               const AnalyticsParameters& parameters) override;
    void TrackBusinessEventWithTag(const std::string& tag, const BusinessEvent& event) override;

private:
    // Exceptions from call are caught and logged here, so the Track methods do not pass platform
    // failures on to the game.
    void Send(const std::string& tag, const std::function<void(IAnalyticsPlatform&)>& call) const;

    std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms_;
};

}  // namespace Orvane::Analytics
