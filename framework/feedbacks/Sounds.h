#pragma once
#include <memory>
#include <tuple>

#include "framework/feedbacks/FeedbackSaves.h"
#include "framework/feedbacks/PlayedSounds.h"
#include "framework/feedbacks/SoundsView.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/di/Kernel.h"

namespace Orvane::Feedbacks {

class ISounds {
public:
    virtual ~ISounds() = default;
    virtual bool SoundsEnabled() const = 0;
    virtual void SetSoundsEnabled(bool enabled) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    // Silences sounds and music until Unmute; the player's switches stay as chosen.
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual void PlayTheme(std::shared_ptr<const Engine::AudioClip> clip, float volume) = 0;
    // Nothing without a clip or with sounds off; duration < 0 plays the whole clip.
    virtual void PlaySound(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, float delay,
                           float duration) = 0;
    // Linear 0..1 for each group.
    virtual void SetMasterVolume(float musicVolume, float soundsVolume) = 0;
};

// Sounds from the pool of the view, the theme, and the mixer's master volumes.
class Sounds final : public ISounds, public Engine::Di::ITickable {
public:
    static constexpr float MinVolume = -80.0f;  // decibels

    using Contracts = std::tuple<ISounds>;
    using Inject = Engine::Di::Deps<SoundSaveable, SoundsView, PlayedSounds>;

    // Every sound that starts is counted in played, when given.
    Sounds(std::shared_ptr<SoundSaveable> record, std::shared_ptr<SoundsView> view,
           std::shared_ptr<PlayedSounds> played = nullptr);

    // While muted both read false.
    bool SoundsEnabled() const override { return record_->SoundsEnabled && !muted_; }
    void SetSoundsEnabled(bool enabled) override { record_->SoundsEnabled = enabled; }
    bool MusicEnabled() const override { return record_->MusicEnabled && !muted_; }
    void SetMusicEnabled(bool enabled) override;
    void Mute() override;
    void Unmute() override;
    bool IsMuted() const { return muted_; }
    void PlayTheme(std::shared_ptr<const Engine::AudioClip> clip, float volume) override;
    void PlaySound(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, float delay,
                   float duration) override;
    void SetMasterVolume(float musicVolume, float soundsVolume) override;

    float SoundsVolume() const { return soundsVolume_; }
    float MusicVolume() const { return musicVolume_; }

    // Pool upkeep with the scaled frame time.
    void Tick() override;

private:
    // The theme sounds only while music is on.
    void ApplyMusicSwitch();

    std::shared_ptr<SoundSaveable> record_;
    std::shared_ptr<SoundsView> view_;
    std::shared_ptr<PlayedSounds> played_;
    bool muted_ = false;
    float themeVolume_ = 0.0f;
    float soundsVolume_ = 0.0f;
    float musicVolume_ = 0.0f;
};

}  // namespace Orvane::Feedbacks
