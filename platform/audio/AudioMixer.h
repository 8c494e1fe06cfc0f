#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Event.h"
#include "platform/core/PlayerLoop.h"

namespace Engine {

class SoundPlayer;

// The groups "sound" and "music" with their volumes in decibels, set through
// the named parameters "sound" and "music". It also advances the play position
// of every player, so playback progresses without a real device.
class AudioMixer {
public:
    static constexpr std::string_view SoundParameter = "sound";
    static constexpr std::string_view MusicParameter = "music";

    // Attaches to PlayerLoop::Current() when there is one.
    explicit AudioMixer(IAudioOutput& output);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    IAudioOutput& Output() const { return output_; }

    // False (and nothing changes) for an unknown parameter name.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    void SetGroupVolume(MixerGroup group, float decibels);
    float GroupVolume(MixerGroup group) const;  // decibels
    float GroupGain(MixerGroup group) const;    // linear
    static std::string_view GroupName(MixerGroup group);

    // Moves every player on by this many seconds (the loop passes unscaled frame time).
    void Advance(float seconds);
    // Advances at Update of the loop with Time::unscaledDeltaTime().
    void AttachTo(PlayerLoop& loop);
    void Detach() { loopHandle_.Reset(); }

    // Raised when a player's sound starts on a voice (a delayed one once its delay is over).
    Event<const SoundPlayer&> SoundStarted;

private:
    friend class SoundPlayer;
    void Register(SoundPlayer* player);
    // The samples a player's pitched buffer is made room for: at least `needed`, and as
    // many as any player needed before, so that players seldom grow theirs again.
    std::size_t PitchedRoom(std::size_t needed) {
        if (needed > pitchedRoom_) pitchedRoom_ = needed;
        return pitchedRoom_;
    }
    std::size_t pitchedRoom_ = 0;
    void Unregister(SoundPlayer* player);

    IAudioOutput& output_;
    std::array<float, 2> volumes_{0.0f, 0.0f};
    std::array<float, 2> gains_{1.0f, 1.0f};
    std::vector<SoundPlayer*> players_;
    PlayerLoop::Handle loopHandle_;
};

}  // namespace Engine
