#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "framework/analytics/IAnalytics.h"

namespace Orvane::Analytics {

// Writes every event to the engine log (debug builds).
class DebugLogAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    using Contracts = std::tuple<IAnalyticsPlatform>;

    std::vector<std::string> Tags() const override { return {"DebugLog", "dl"}; }
    void TrackGameEvent(const std::string& eventName) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, const std::string& param) override;
    void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void TrackBusinessEvent(const BusinessEvent& event) override;

    // The log line of an event text.
    static std::string Line(const std::string& text);
};

}  // namespace Orvane::Analytics
