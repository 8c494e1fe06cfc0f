#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/analytics/SpendingInfo.h"

namespace Orvane::Analytics {

// One event parameter value; parameters keep the order they were given in.
using AnalyticsValue = std::variant<bool, int, long long, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

std::string ToString(const AnalyticsValue& value);

// The arguments of a business event.
struct BusinessEvent {
    std::string currency;
    double amount = 0.0;
    std::optional<SpendingInfo> info;
    std::string cartType;
    std::string receiptInApp;
    std::string transactionId;
};

}  // namespace Orvane::Analytics
