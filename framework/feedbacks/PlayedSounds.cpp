/*
 * Counts clip starts in a flat list searched by name, in order of first start, beside a running
 * total. A report copies the list into a map sorted by name.
 */
#include "framework/feedbacks/PlayedSounds.h"

#include <algorithm>

namespace Orvane::Feedbacks {

PlayedSounds::PlayedSounds() { counts_.reserve(32); }

void PlayedSounds::Record(std::string_view clip) {
    auto it = std::find_if(counts_.begin(), counts_.end(), [&](const Entry& e) { return e.clip == clip; });
    // Starts at zero because the shared increment below counts this first start too.
    if (it == counts_.end()) it = counts_.insert(counts_.end(), Entry{std::string(clip), 0});
    ++it->count;
    ++total_;
}

int PlayedSounds::Count(std::string_view clip) const {
    auto it = std::find_if(counts_.begin(), counts_.end(), [&](const Entry& e) { return e.clip == clip; });
    return it == counts_.end() ? 0 : it->count;
}

std::map<std::string, int, std::less<>> PlayedSounds::Counts() const {
    std::map<std::string, int, std::less<>> counts;
    for (const Entry& e : counts_) counts.emplace(e.clip, e.count);
    return counts;
}

}  // namespace Orvane::Feedbacks
