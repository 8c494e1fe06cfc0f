#include "framework/feedbacks/FeedbackSettings.h"

#include "platform/core/Random.h"

namespace Orvane::Feedbacks {

float Audio::Pitch() const { return Engine::Random::Range(minPitch, maxPitch); }

std::string RandomAudio::Clip() const {
    if (clips.empty()) return {};
    return clips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace Orvane::Feedbacks
