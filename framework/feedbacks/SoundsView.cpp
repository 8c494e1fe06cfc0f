/*
 * Hands out sound players and reclaims them by countdown, without asking the source whether it has
 * finished. players_ owns each player, while inactive_ holds plain pointers to idle ones, which
 * stay valid as players_ grows because the players sit behind unique_ptr. A taken player returns
 * only through Upkeep, which passes over one that is not playing, so Take has to be followed by
 * Play.
 */
#include "framework/feedbacks/SoundsView.h"

#include <algorithm>

namespace Orvane::Feedbacks {

void SoundObject::Play(std::shared_ptr<const Engine::AudioClip> clip, float volume, float delay, float pitch,
                       float duration) {
    isPlaying_ = true;
    // Clip and pitch are set first because the length read below depends on both.
    source_.SetClip(std::move(clip));
    source_.SetVolume(volume);
    source_.SetPitch(pitch);
    // The whole clip at this pitch.
    const float whole = source_.PlayedLength();
    if (duration < 0.0f || duration > whole) duration = whole;
    delay = std::max(0.0f, delay);
    // A sound lasting 0.5 seconds with a delay of 0.2 counts down from 0.7.
    time_ = duration + delay;
    if (delay > 0.0f)
        source_.PlayDelayed(delay);
    else
        source_.Play();
}

bool SoundObject::Advance(float seconds) {
    time_ -= seconds;
    return time_ <= 0.0f;
}

void SoundObject::Deactivate() {
    isPlaying_ = false;
    source_.Stop();
}

SoundsView::SoundsView(std::shared_ptr<Engine::AudioMixer> mixer, int poolSize)
    : mixer_(std::move(mixer)), poolSize_(std::max(0, poolSize)), theme_(*mixer_, Engine::MixerGroup::Music) {
    theme_.SetLoop(true);
    players_.reserve(static_cast<std::size_t>(poolSize_));
    for (int i = 0; i < poolSize_; ++i) {
        players_.push_back(std::make_unique<SoundObject>(*mixer_));
        inactive_.push_back(players_.back().get());
    }
}

SoundsView::~SoundsView() = default;

SoundObject& SoundsView::Take() {
    // The new player stays off the idle stack, as the caller is about to use it; Upkeep decides
    // its fate when the sound ends.
    if (inactive_.empty()) {
        players_.push_back(std::make_unique<SoundObject>(*mixer_));
        return *players_.back();
    }
    SoundObject* player = inactive_.back();
    inactive_.pop_back();
    return *player;
}

void SoundsView::Upkeep(float deltaTime) {
    for (std::size_t i = 0; i < players_.size();) {
        SoundObject& player = *players_[i];
        if (!player.IsPlaying() || !player.Advance(deltaTime)) {
            ++i;
            continue;
        }
        player.Deactivate();
        // With a pool of 2, an empty idle stack and three players ending together, two go back and
        // the third is destroyed.
        if (static_cast<int>(inactive_.size()) >= poolSize_) {
            // Destroyed; the last entry moves here and this index is visited again.
            players_[i] = std::move(players_.back());
            players_.pop_back();
            continue;
        }
        inactive_.push_back(&player);
        ++i;
    }
}

}  // namespace Orvane::Feedbacks
