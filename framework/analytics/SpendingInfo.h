#pragma once
#include <string>

namespace Orvane::Analytics {

// What a business event bought.
struct SpendingInfo {
    std::string ItemType;
    std::string ItemId;

    static SpendingInfo Empty() { return {}; }
    bool IsValid() const { return !ItemType.empty() && !ItemId.empty(); }
    // 'type':'id'
    std::string ToString() const { return "'" + ItemType + "':'" + ItemId + "'"; }
};

}  // namespace Orvane::Analytics
