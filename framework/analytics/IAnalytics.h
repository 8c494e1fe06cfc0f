/*
 * Separates the interface the game reports events to from the one a back end implements. Both take
 * the same five kinds of event, so a call on the service can be handed to a platform with its
 * arguments unchanged. The service also has a tagged form of each, taking a tag first, while a
 * platform names its own tags through Tags.
 */
#pragma once
#include <string>

#include "framework/analytics/AnalyticsTypes.h"

namespace Orvane::Analytics {

// The game's analytics service.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void TrackGameEvent(const std::string& eventName) = 0;
    // A lone bool or floating-point argument also converts to int and lands here, so 1.5 would
    // arrive as 1. Pass such values in an AnalyticsParameters list to keep their type.
    virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& param) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    // The event's info is optional, so an implementation must check it before reading the item.
    virtual void TrackBusinessEvent(const BusinessEvent& event) = 0;

    // Tag and event name are both strings, so swapping them still compiles; the tag comes first in
    // every tagged overload.
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                       const std::string& paramName, int param) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                       const std::string& paramName, const std::string& param) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                       const AnalyticsParameters& parameters) = 0;
    virtual void TrackBusinessEventWithTag(const std::string& tag, const BusinessEvent& event) = 0;
};

// One analytics back end.
class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;

    virtual std::vector<std::string> Tags() const = 0;
    virtual void TrackGameEvent(const std::string& eventName) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& param) = 0;
    virtual void TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    virtual void TrackBusinessEvent(const BusinessEvent& event) = 0;
};

}  // namespace Orvane::Analytics
