/*
 * Records ad views and decides from them whether a placement must wait, and also holds the switch
 * that turns ads off. RegisterAdWatch puts each view at the front of a list, Since turns a view's
 * time into an elapsed span, and AdCapping compares such spans with the configured waits.
 */
#include "framework/advertising/AdServices.h"

#include <algorithm>
#include <chrono>

namespace Orvane::Advertising {

void AdDisabler::RemoveAds() {
    // Set before the event, so handlers find the flag already changed.
    shouldDisableAds_ = true;
    adsDisabled_.Raise();
}

AdDisableSaveData AdDisabler::Serialize() const {
    AdDisableSaveData record;
    record.ShouldDisable = shouldDisableAds_;
    return record;
}

TimePoint AdsInfoProvider::LastAdWatchTime() const {
    return adInfos_.empty() ? TimePoint::min() : adInfos_.front().WatchTime;
}

TimePoint AdsInfoProvider::LastAdWatchTime(const std::string& placement) const {
    auto it = std::find_if(adInfos_.begin(), adInfos_.end(), [&](const AdInfo& i) { return i.Placement == placement; });
    return it == adInfos_.end() ? TimePoint::min() : it->WatchTime;
}

void AdsInfoProvider::RegisterAdWatch(const std::string& placement, AdWatchResult watchResult) {
    adInfos_.insert(adInfos_.begin(), AdInfo{placement, timeProvider_->CurrentTime(), watchResult});
    // Drops the oldest views; a placement with none left reads as never watched.
    if (adInfos_.size() > MaxEntries) adInfos_.resize(MaxEntries);
}

TimeSpan AdsInfoProvider::Since(TimePoint time) const {
    // "Never" would overflow the subtraction: it is as long ago as can be.
    if (time == TimePoint::min()) return TimeSpan::max();
    return timeProvider_->CurrentTime() - time;
}

namespace {

bool Below(TimeSpan since, float seconds) {
    // Strictly less: with a 30 second wait, 29.9 is capped and 30 is not.
    return since < std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}

}  // namespace

bool AdCapping::IsCapped(const std::string& placement) const { return IsSpecificCapped(placement) || IsGlobalCapped(); }

// A view of one member caps its whole group: with a 60 second wait, b seen 20 seconds ago also
// holds back a.
bool AdCapping::IsSpecificCapped(const std::string& placement) const {
    for (const PlacementsCappingSetup& setup : config_->General.SpecificCappings) {
        const auto& group = setup.PlacementsGroup;
        if (std::find(group.begin(), group.end(), placement) == group.end()) continue;
        TimeSpan nearest = TimeSpan::max();
        for (const std::string& member : group) nearest = std::min(nearest, adsInfo_->TimeSinceLastAdWatched(member));
        if (Below(nearest, setup.TimeCapping)) return true;
    }
    return false;
}

bool AdCapping::IsGlobalCapped() const {
    return Below(adsInfo_->TimeSinceLastAdWatched(), config_->General.GlobalTimeCapping);
}

}  // namespace Orvane::Advertising
