/*
 * Applies the player's switches and the mute to playback. A one-shot is checked once, when it
 * starts on a player taken from the view's pool. The theme has a single source, silenced by volume
 * and not stopped, so it can come back at themeVolume_. Tick has to keep running for finished
 * players to return to the pool.
 */
#include "framework/feedbacks/Sounds.h"

#include "platform/core/Time.h"

namespace Orvane::Feedbacks {

Sounds::Sounds(std::shared_ptr<SoundSaveable> record, std::shared_ptr<SoundsView> view,
               std::shared_ptr<PlayedSounds> played)
    : record_(std::move(record)), view_(std::move(view)), played_(std::move(played)) {}

void Sounds::SetMusicEnabled(bool enabled) {
    record_->MusicEnabled = enabled;
    ApplyMusicSwitch();
}

void Sounds::Mute() {
    muted_ = true;
    ApplyMusicSwitch();
}

void Sounds::Unmute() {
    muted_ = false;
    ApplyMusicSwitch();
}

void Sounds::PlayTheme(std::shared_ptr<const Engine::AudioClip> clip, float volume) {
    // Stored before ApplyMusicSwitch reads it, and even with music off, so switching on later
    // restores this volume.
    themeVolume_ = volume;
    Engine::SoundPlayer& theme = view_->Theme();
    theme.SetClip(std::move(clip));
    ApplyMusicSwitch();
    theme.Play();
}

void Sounds::ApplyMusicSwitch() { view_->Theme().SetVolume(MusicEnabled() ? themeVolume_ : 0.0f); }

void Sounds::PlaySound(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, float delay,
                       float duration) {
    if (!clip || !SoundsEnabled()) return;
    // The name is read before the clip is moved away below.
    if (played_) played_->Record(clip->Name());
    view_->Take().Play(std::move(clip), volume, delay, pitch, duration);
}

void Sounds::SetMasterVolume(float musicVolume, float soundsVolume) {
    // Linear in decibels: 1 gives 0 dB, 0.5 gives -40 and 0 gives -80.
    soundsVolume_ = (1.0f - soundsVolume) * MinVolume;
    musicVolume_ = (1.0f - musicVolume) * MinVolume;
    view_->Mixer().SetFloat(Engine::AudioMixer::MusicParameter, musicVolume_);
    view_->Mixer().SetFloat(Engine::AudioMixer::SoundParameter, soundsVolume_);
}

void Sounds::Tick() { view_->Upkeep(Engine::Time::deltaTime()); }

}  // namespace Orvane::Feedbacks
