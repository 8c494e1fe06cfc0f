/*
 * Converts the samples to 16 bits once, at construction, so playback needs no conversion.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), samples_(std::move(samples)) {
    pcm_.resize(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        // Clamping first prevents overflow: 1.5 becomes 32767, 0.5 becomes 16384 and -1 becomes
        // -32767.
        const float s = std::clamp(samples_[i], -1.0f, 1.0f);
        pcm_[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

}  // namespace Engine
