/*
 * Routes feedback requests: a clip name is looked up in Clips and the result goes to Sounds as a
 * one-shot or as the theme, while presets go to Vibrations. An unknown name yields null, which
 * PlaySound ignores, so it is silent. The settings' master volumes take effect only once
 * Initialize has run.
 */
#include "framework/feedbacks/GameFeedbacks.h"

namespace Orvane::Feedbacks {

GameFeedbacks::GameFeedbacks(std::shared_ptr<ISounds> sounds, std::shared_ptr<IVibrations> vibrations,
                             std::shared_ptr<FeedbackSettings> settings, std::shared_ptr<ISoundClips> clips)
    : Sounds(std::move(sounds)), Vibrations(std::move(vibrations)), Settings(std::move(settings)),
      Clips(std::move(clips)) {}

void GameFeedbacks::Initialize() { Sounds->SetMasterVolume(Settings->masterMusicVolume, Settings->masterSoundsVolume); }

void GameFeedbacks::Tap(const SingleAudio* overrideSound) {
    const Audio& audio = overrideSound ? static_cast<const Audio&>(*overrideSound) : Settings->tap;
    Sounds->PlaySound(Clips->Find(audio.Clip()), audio.volume, TapPitch(audio), 0.0f, -1.0f);
    Vibrations->Impact(Settings->tapVibro);
}

// The state starts non-zero and xorshift keeps it so; a zero state would stay zero and fix the
// pitch.
float GameFeedbacks::TapPitch(const Audio& audio) {
    // xorshift32: uniform enough for a click's pitch.
    tapRandom_ ^= tapRandom_ << 13;
    tapRandom_ ^= tapRandom_ >> 17;
    tapRandom_ ^= tapRandom_ << 5;
    // 24 bits fit a float exactly, so unit stays below 1. Pitches of 0.9 to 1.1 with a unit of 0.5
    // give 1.0.
    const float unit = static_cast<float>(tapRandom_ >> 8) / static_cast<float>(1u << 24);
    return audio.minPitch + (audio.maxPitch - audio.minPitch) * unit;
}

void GameFeedbacks::Play(const Audio& audio) {
    Sounds->PlaySound(Clips->Find(audio.Clip()), audio.volume, audio.Pitch(), 0.0f, -1.0f);
}

void GameFeedbacks::Play(const std::string& clip, float pitch) { Sounds->PlaySound(Clips->Find(clip), 1.0f, pitch, 0.0f, -1.0f); }

void GameFeedbacks::Play(const Music& music) { Sounds->PlayTheme(Clips->Find(music.clip), music.volume); }

void GameFeedbacks::Haptic(Engine::HapticPreset preset) { Vibrations->Impact(preset); }

}  // namespace Orvane::Feedbacks
