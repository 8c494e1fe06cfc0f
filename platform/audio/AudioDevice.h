#pragma once
#include <memory>

#include "platform/audio/AudioOutput.h"

namespace Engine {

// The sound card through SDL_mixer: mono 16-bit at SampleRate. When the mixer
// cannot open (no device, or another AudioDevice holds it) it logs a warning
// and runs silent; every call still works.
class AudioDevice final : public IAudioOutput {
public:
    static constexpr int DefaultSampleRate = 44100;

    struct Options {
        bool silent = false;  // never open the mixer
        int sampleRate = DefaultSampleRate;
        int initialVoices = 128;
    };

    AudioDevice();
    explicit AudioDevice(const Options& options);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int SampleRate() const override;
    bool IsAudible() const override;
    int VoiceCount() const;

    int AcquireVoice() override;
    void ReleaseVoice(int voice) override;
    void StartVoice(int voice, std::span<const std::int16_t> pcm, float volume, bool loop,
                    MixerGroup group) override;
    void SetVoiceVolume(int voice, float volume) override;
    void StopVoice(int voice) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
