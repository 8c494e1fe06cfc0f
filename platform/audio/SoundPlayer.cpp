/*
 * Plays a clip on a voice taken from the mixer's output, with a state that Advance moves from
 * waiting to sounding to stopped. Play and an expired delay both lead to StartSounding, which
 * fixes the length, takes a voice and hands it the samples from Buffer. Stop gives the voice back,
 * and it runs before a restart, a clip change or the loss of the mixer.
 */
#include "platform/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace Engine {

SoundPlayer::SoundPlayer(AudioMixer& mixer, MixerGroup group) : mixer_(&mixer), group_(group) {
    mixer_->Register(this);
}

SoundPlayer::~SoundPlayer() {
    Stop();
    if (mixer_) mixer_->Unregister(this);
}

void SoundPlayer::DetachFromMixer() {
    // Must come before mixer_ is cleared, since the voice is released through it.
    Stop();
    mixer_ = nullptr;
}

void SoundPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // At pitch 1 the voice plays the clip's own samples, so it is given up before the clip is.
    Stop();
    clip_ = std::move(clip);
    pitchedClip_ = nullptr;  // a new clip may reuse the old one's address
}

void SoundPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void SoundPlayer::SetPitch(float pitch) { pitch_ = std::clamp(pitch, MinPitch, MaxPitch); }

void SoundPlayer::SetGroup(MixerGroup group) {
    group_ = group;
    ApplyVolume();
}

// A 2 s clip at pitch 0.5 takes 4 s.
float SoundPlayer::PlayedLength() const { return clip_ ? clip_->Length() / pitch_ : 0.0f; }

void SoundPlayer::Play() {
    Stop();
    if (!clip_) return;
    ++plays_;
    StartSounding(0.0f);
}

void SoundPlayer::PlayDelayed(float seconds) {
    // Zero, negative and NaN delays start at once.
    if (!(seconds > 0.0f)) {
        Play();
        return;
    }
    Stop();
    if (!clip_) return;
    ++plays_;
    state_ = State::Waiting;
    delay_ = seconds;
}

void SoundPlayer::Stop() {
    if (voice_ >= 0 && mixer_) mixer_->Output().ReleaseVoice(voice_);
    voice_ = -1;
    state_ = State::Stopped;
    position_ = 0.0f;
    delay_ = 0.0f;
}

void SoundPlayer::StartSounding(float alreadyElapsed) {
    // Kept for the whole sound, so a later SetPitch does not move its end.
    length_ = PlayedLength();
    position_ = alreadyElapsed;
    // A step that overshoots the delay by more than the clip's length ends the sound here, without
    // a voice or a SoundStarted.
    if (!mixer_ || length_ <= 0.0f || (!loop_ && position_ >= length_)) {
        state_ = State::Stopped;
        position_ = 0.0f;
        return;
    }
    if (loop_) position_ = std::fmod(position_, length_);
    state_ = State::Sounding;
    IAudioOutput& out = mixer_->Output();
    voice_ = out.AcquireVoice();
    out.StartVoice(voice_, Buffer(), volume_ * mixer_->GroupGain(group_), loop_, group_);
    // Raised last, so handlers see the state, position and voice already set.
    mixer_->SoundStarted.Raise(*this);
}

void SoundPlayer::Advance(float seconds) {
    if (!(seconds > 0.0f)) return;
    if (state_ == State::Waiting) {
        delay_ -= seconds;
        // With 0.02 s left and a step of 0.05 s, the position starts at 0.03 s.
        if (delay_ <= 0.0f) StartSounding(-delay_);
        return;
    }
    if (state_ != State::Sounding) return;
    position_ += seconds;
    if (position_ < length_) return;
    if (loop_)
        position_ = std::fmod(position_, length_);
    else
        Stop();
}

void SoundPlayer::ApplyVolume() {
    if (voice_ >= 0 && mixer_) mixer_->Output().SetVoiceVolume(voice_, volume_ * mixer_->GroupGain(group_));
}

std::span<const std::int16_t> SoundPlayer::Buffer() {
    if (pitch_ == 1.0f) return clip_->Pcm();
    if (pitchedClip_ == clip_.get() && pitchedPitch_ == pitch_) return pitched_;

    // Linear interpolation, reading the clip pitch_ samples per output sample.
    const std::span<const float> src = clip_->Samples();
    // 1000 samples become 667 at pitch 1.5 and 2000 at pitch 0.5.
    const std::size_t n = static_cast<std::size_t>(std::ceil(static_cast<double>(src.size()) / pitch_));
    // Room for any pitch down to half speed at once, so that players replaying a clip at
    // random pitches stop growing the buffer after the first time.
    if (pitched_.capacity() < n) pitched_.reserve(std::max(n, 2 * src.size()));
    // Room for any pitch down to half speed at once (and for what other players needed):
    // replaying clips at random pitches then stops growing the buffer.
    if (pitched_.capacity() < n) {
        const std::size_t room = std::max(n, 2 * src.size());
        pitched_.reserve(mixer_ ? mixer_->PitchedRoom(room) : room);
    }
    // No voice of this player is reading pitched_ now: Stop has run before every path to here.
    pitched_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // At pitch 1.5, output 3 reads position 4.5, halfway between samples 4 and 5.
        const double at = static_cast<double>(i) * pitch_;
        const std::size_t k = std::min(static_cast<std::size_t>(at), src.size() - 1);
        const float t = static_cast<float>(at - static_cast<double>(k));
        const float a = src[k];
        // Past the last sample the value runs towards silence.
        const float b = k + 1 < src.size() ? src[k + 1] : 0.0f;
        const float s = std::clamp(a + (b - a) * t, -1.0f, 1.0f);
        pitched_[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    pitchedClip_ = clip_.get();
    pitchedPitch_ = pitch_;
    return pitched_;
}

}  // namespace Engine
