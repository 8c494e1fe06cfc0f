#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace Engine {

class AudioMixer;

// Plays one clip at a time on a voice of the mixer's output. Its position is
// tracked from the time the mixer advances it, so a clip ends on time even
// when no device is open. Pitch resamples the clip into the player's own
// buffer, kept until the clip or the pitch changes.
class SoundPlayer {
public:
    static constexpr float MinPitch = 0.05f;
    static constexpr float MaxPitch = 4.0f;

    explicit SoundPlayer(AudioMixer& mixer, MixerGroup group = MixerGroup::Sound);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // A new clip stops the current sound.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Linear 0..1; applies at once.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Clamped to [MinPitch, MaxPitch]; applies from the next Play.
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    void SetGroup(MixerGroup group);
    MixerGroup Group() const { return group_; }

    // Starts from the beginning (restarts when already playing). Nothing without a clip.
    void Play();
    // Starts after this many seconds of advanced time.
    void PlayDelayed(float seconds);
    void Stop();
    // True from Play (or PlayDelayed) until the sound ends or is stopped.
    bool IsPlaying() const { return state_ != State::Stopped; }
    // True while a delayed start is still waiting.
    bool IsWaiting() const { return state_ == State::Waiting; }
    // Seconds the sound has been audible (wraps when looping).
    float Elapsed() const { return position_; }
    // Seconds the clip takes at the current pitch.
    float PlayedLength() const;
    // How many times Play or PlayDelayed was called.
    std::uint32_t Plays() const { return plays_; }

    // Called by the mixer.
    void Advance(float seconds);

private:
    friend class AudioMixer;
    enum class State { Stopped, Waiting, Sounding };

    void StartSounding(float alreadyElapsed);
    void ApplyVolume();
    void DetachFromMixer();
    std::span<const std::int16_t> Buffer();

    AudioMixer* mixer_;
    MixerGroup group_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    State state_ = State::Stopped;
    float delay_ = 0.0f;
    float position_ = 0.0f;
    float length_ = 0.0f;
    int voice_ = -1;
    std::uint32_t plays_ = 0;

    std::vector<std::int16_t> pitched_;
    const AudioClip* pitchedClip_ = nullptr;
    float pitchedPitch_ = 1.0f;
};

}  // namespace Engine
