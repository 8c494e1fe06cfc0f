#pragma once
#include <cstdint>
#include <span>

namespace Engine {

enum class MixerGroup { Sound, Music };

// Where players send their samples: numbered voices that each play one buffer.
// A silent output still hands out voices, so players keep working.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    virtual int SampleRate() const = 0;
    // False when no sound reaches a speaker.
    virtual bool IsAudible() const = 0;

    // A free voice; the output grows when all are taken.
    virtual int AcquireVoice() = 0;
    virtual void ReleaseVoice(int voice) = 0;
    // The buffer must stay valid until the voice is stopped.
    virtual void StartVoice(int voice, std::span<const std::int16_t> pcm, float volume, bool loop,
                            MixerGroup group) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual void StopVoice(int voice) = 0;
};

}  // namespace Engine
