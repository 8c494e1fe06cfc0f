/*
 * Shared vocabulary of the advertising code: how a show ended, which format it had, and the
 * records for revenue and view history.
 */
#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace Orvane::Advertising {

enum class AdWatchResult { Watched = 0, Closed = 1, NotAvailable = 2, Disabled = 3, NotTimeForAd = 4, OnCooldown = 5, Clicked = 6 };

struct AdWatchResultExtensions {
    // Watched and Clicked count as watched.
    static bool IsWatched(AdWatchResult result) {
        // Clicked has to be listed because it is a separate outcome, not an addition to Watched;
        // Closed, Disabled and the rest give false.
        return result == AdWatchResult::Watched || result == AdWatchResult::Clicked;
    }
};

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, Mrec = 3 };

struct AdFormatExt {
    // "inter", "reward", "banner", "mrec"; "unknown" for any other value.
    static std::string_view ToShortName(AdFormat format);
};

struct AdRevenueInfo {
    std::string Network;
    std::string Source;
    std::string Placement;
    std::string AdNetworkPlacement;
    std::string AdUnitId;
    std::string CreativeId;
    // The type is qualified because the member bears the same name.
    Advertising::AdFormat AdFormat = Advertising::AdFormat::Interstitial;
    std::string Currency;
    double Value = 0.0;
    std::string Country;
};

// One ad view.
struct AdInfo {
    std::string Placement;
    std::chrono::system_clock::time_point WatchTime;
    AdWatchResult WatchResult = AdWatchResult::Watched;
};

}  // namespace Orvane::Advertising
