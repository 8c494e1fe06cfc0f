/*
 * Fans each game or business event out to the connected platforms and turns parameter values into
 * text. Untagged calls forward to their tagged forms with an empty tag, and those wrap the
 * platform call in a lambda for Send. Send alone walks the platforms, filters them by tag and
 * contains their failures, so a new kind of event needs only another lambda.
 */
#include "framework/analytics/Analytics.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace Orvane::Analytics {
namespace {

// An empty tag suits every platform. For any other tag the platform must list that tag or
// DebugLog; one that lists no tags gets untagged events only.
bool Accepts(const IAnalyticsPlatform& platform, const std::string& tag) {
    if (tag.empty()) return true;
    const std::vector<std::string> tags = platform.Tags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end() ||
           std::find(tags.begin(), tags.end(), Analytics::DebugLogTag) != tags.end();
}

}  // namespace

std::string ToString(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                // Needs its own branch, as to_string would print 1 or 0.
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, double>) {
                // to_string gives six decimals, and zeros are cut from the end: 1.500000 becomes
                // 1.5, while 2.000000 becomes "2." and then loses the point. Values too small for
                // six decimals, such as 0.0000001, come out as 0.
                std::string s = std::to_string(v);
                s.erase(s.find_last_not_of('0') + 1);
                if (!s.empty() && s.back() == '.') s.pop_back();
                return s;
            } else {
                return std::to_string(v);
            }
        },
        value);
}

Analytics::Analytics(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms) : platforms_(std::move(platforms)) {}

void Analytics::Send(const std::string& tag, const std::function<void(IAnalyticsPlatform&)>& call) const {
    if (platforms_.empty()) {
        Engine::Log::Warning(NoPlatformsWarning);
        return;
    }
    for (const auto& platform : platforms_) {
        try {
            // Accepts is inside the try as well, so a platform that throws while giving its tags
            // is also skipped and the loop goes on with the next one.
            if (Accepts(*platform, tag)) call(*platform);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        } catch (...) {
            // Covers thrown values that do not derive from std::exception, which would otherwise
            // end the loop and reach the game.
            Engine::Log::Exception("Unknown exception from an analytics platform");
        }
    }
}

void Analytics::TrackGameEvent(const std::string& eventName) { TrackGameEventWithTag({}, eventName); }
void Analytics::TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) {
    TrackGameEventWithTag({}, eventName, paramName, param);
}
void Analytics::TrackGameEvent(const std::string& eventName, const std::string& paramName, const std::string& param) {
    TrackGameEventWithTag({}, eventName, paramName, param);
}
void Analytics::TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    TrackGameEventWithTag({}, eventName, parameters);
}
void Analytics::TrackBusinessEvent(const BusinessEvent& event) { TrackBusinessEventWithTag({}, event); }

void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName) {
    // The lambda can capture by reference because Send calls it before returning; a queued send
    // would need copies.
    Send(tag, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName); });
}
void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                      const std::string& paramName, int param) {
    Send(tag, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
}
void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                      const std::string& paramName, const std::string& param) {
    Send(tag, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
}
void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                      const AnalyticsParameters& parameters) {
    Send(tag, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, parameters); });
}
void Analytics::TrackBusinessEventWithTag(const std::string& tag, const BusinessEvent& event) {
    Send(tag, [&](IAnalyticsPlatform& p) { p.TrackBusinessEvent(event); });
}

}  // namespace Orvane::Analytics
