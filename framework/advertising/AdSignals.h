/*
 * Plain messages the facade fires on the signal bus as an ad is requested, starts and ends, each
 * carrying its placement.
 */
#pragma once
#include <string>

#include "framework/advertising/AdTypes.h"

namespace Orvane::Advertising {

struct RewardedAdRequested {
    std::string placement;
    bool isAdAvailable = false;
};
struct RewardedAdStarted {
    std::string placement;
};
// Sent for each show that ends without an exception, whatever the outcome, so check result before
// granting a reward.
struct RewardedAdWatched {
    std::string placement;
    AdWatchResult result = AdWatchResult::Closed;
};
struct InterstitialAdRequested {
    std::string placement;
    bool isAdAvailable = false;
};
struct InterstitialAdStarted {
    std::string placement;
};
struct InterstitialAdWatched {
    std::string placement;
    AdWatchResult result = AdWatchResult::Closed;
};
struct BannerRequested {
    std::string placement;
    bool isAdAvailable = false;
};
struct BannerStarted {
    std::string placement;
};
struct BannerWatched {
    std::string placement;
};

}  // namespace Orvane::Advertising
