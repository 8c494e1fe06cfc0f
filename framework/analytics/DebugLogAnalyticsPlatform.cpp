/*
 * Turns each analytics event into one line of text and writes it to the engine log. The overloads
 * build their own text from the event name and its data, then pass it through Line, which adds the
 * shared prefix and colour tag. Nothing is kept between calls, so events may come in any order.
 */
#include "framework/analytics/DebugLogAnalyticsPlatform.h"

#include "platform/core/Log.h"

namespace Orvane::Analytics {
namespace {

// Goes through AnalyticsValue so that an amount is formatted by the same ToString as a double
// parameter.
std::string Amount(double amount) { return ToString(AnalyticsValue{amount}); }

}  // namespace

std::string DebugLogAnalyticsPlatform::Line(const std::string& text) {
    return "Debug Analytics: <color=#9CFF5D>" + text + "</color>";
}

void DebugLogAnalyticsPlatform::TrackGameEvent(const std::string& eventName) { Engine::Log::Message(Line(eventName)); }

void DebugLogAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) {
    // The closing bracket without an opening one is the established log format.
    Engine::Log::Message(Line(eventName + ": '" + paramName + "' = " + std::to_string(param) + ")"));
}

void DebugLogAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                               const std::string& param) {
    Engine::Log::Message(Line(eventName + ": '" + paramName + "' = '" + param + "'"));
}

void DebugLogAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    std::string entries;
    for (const auto& [key, value] : parameters) {
        // An entry adds at least its quotes, so the text is empty only before the first one. An
        // empty list logs as "name: ()".
        if (!entries.empty()) entries += ",";
        entries += "'" + key + "' = '" + ToString(value) + "'";
    }
    Engine::Log::Message(Line(eventName + ": (" + entries + ")"));
}

void DebugLogAnalyticsPlatform::TrackBusinessEvent(const BusinessEvent& e) {
    // Without spending info the type, id and validity stay blank, leaving "#" and "(valid: )" in
    // the line, and the empty optional is not dereferenced.
    const std::string type = e.info ? e.info->ItemType : "";
    const std::string id = e.info ? e.info->ItemId : "";
    const std::string valid = e.info ? (e.info->IsValid() ? "True" : "False") : "";
    Engine::Log::Message(Line("Business event: " + Amount(e.amount) + " of " + e.currency + ", " + type + "#" + id +
                              " (valid: " + valid + ")," + " transaction: " + e.transactionId +
                              ", receipt: " + e.receiptInApp + ", cart: " + e.cartType));
}

}  // namespace Orvane::Analytics
