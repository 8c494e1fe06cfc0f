#include "framework/feedbacks/PlayedSounds.h"

namespace Orvane::Feedbacks {

void PlayedSounds::Record(std::string_view clip) {
    auto it = counts_.find(clip);
    if (it == counts_.end()) it = counts_.emplace(std::string(clip), 0).first;
    ++it->second;
    ++total_;
}

int PlayedSounds::Count(std::string_view clip) const {
    auto it = counts_.find(clip);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace Orvane::Feedbacks
