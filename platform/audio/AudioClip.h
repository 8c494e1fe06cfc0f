#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Mono PCM at a fixed sample rate, kept as floats in [-1, 1] and as 16-bit
// samples for the mixer.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t Frames() const { return samples_.size(); }
    // Length in seconds.
    float Length() const;

    std::span<const float> Samples() const { return samples_; }
    std::span<const std::int16_t> Pcm() const { return pcm_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
    std::vector<std::int16_t> pcm_;
};

}  // namespace Engine
