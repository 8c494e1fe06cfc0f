#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundPlayer.h"

namespace Orvane::Feedbacks {

// One pooled player: counts down the seconds its sound has left.
class SoundObject {
public:
    explicit SoundObject(Engine::AudioMixer& mixer) : source_(mixer) {}

    // A negative duration, or one longer than the clip, plays the whole clip. The
    // countdown covers the delay too, so a delayed sound is not cut short.
    void Play(std::shared_ptr<const Engine::AudioClip> clip, float volume, float delay, float pitch, float duration);
    // Counts down; true once the sound is over.
    bool Advance(float seconds);
    void Deactivate();

    bool IsPlaying() const { return isPlaying_; }
    float TimeLeft() const { return time_; }
    const Engine::SoundPlayer& Source() const { return source_; }

private:
    Engine::SoundPlayer source_;
    float time_ = 0.0f;
    bool isPlaying_ = false;
};

// The pool of sound players and the theme source. It starts with poolSize idle
// players and grows when all are busy; a finished player goes back on the idle
// stack while it holds fewer than poolSize, else it is destroyed.
class SoundsView {
public:
    static constexpr int DefaultPoolSize = 100;

    explicit SoundsView(std::shared_ptr<Engine::AudioMixer> mixer, int poolSize = DefaultPoolSize);
    ~SoundsView();
    SoundsView(const SoundsView&) = delete;
    SoundsView& operator=(const SoundsView&) = delete;

    // An idle player, or a new one when none is idle.
    SoundObject& Take();
    // Every frame: counts playing players down by the frame time and recycles the finished.
    void Upkeep(float deltaTime);

    Engine::AudioMixer& Mixer() const { return *mixer_; }
    Engine::SoundPlayer& Theme() { return theme_; }
    int PoolSize() const { return poolSize_; }
    int PlayerCount() const { return static_cast<int>(players_.size()); }
    int InactiveCount() const { return static_cast<int>(inactive_.size()); }

private:
    std::shared_ptr<Engine::AudioMixer> mixer_;
    int poolSize_;
    Engine::SoundPlayer theme_;
    std::vector<std::unique_ptr<SoundObject>> players_;
    std::vector<SoundObject*> inactive_;
};

}  // namespace Orvane::Feedbacks
