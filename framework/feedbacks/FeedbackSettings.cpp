#include "framework/feedbacks/FeedbackSettings.h"

#include <random>

#include "platform/core/Random.h"

namespace Orvane::Feedbacks {

namespace {
// The pick among a sound's clips has a generator of its own: authoring more variants of a
// sound never shifts the game's random sequence, so seeded runs keep their blocks.
std::minstd_rand& ClipPicks() {
    static std::minstd_rand generator(0x5EEDu);
    return generator;
}
}  // namespace

float Audio::Pitch() const { return Engine::Random::Range(minPitch, maxPitch); }

std::string RandomAudio::Clip() const {
    if (clips.empty()) return {};
    if (clips.size() == 1) return clips.front();
    return clips[std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(ClipPicks())];
}

}  // namespace Orvane::Feedbacks
