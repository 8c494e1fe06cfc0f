/*
 * Lends out sound players and takes them back once their sounds end. entries_ owns every player,
 * while idle_ points at the free ones, so an entry is busy exactly when its player is not in
 * idle_. Return and Collect both end in ReturnAt, which stops the player and then either keeps it
 * as idle or destroys it.
 */
#include "platform/audio/SoundPool.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"

namespace Engine {

SoundPool::SoundPool(AudioMixer& mixer, int baseSize) : mixer_(mixer), baseSize_(std::max(0, baseSize)) {
    entries_.reserve(static_cast<std::size_t>(baseSize_) * 2);
    idle_.reserve(static_cast<std::size_t>(baseSize_) * 2);
    for (int i = 0; i < baseSize_; ++i) {
        entries_.push_back({std::make_unique<SoundPlayer>(mixer_), false, 0});
        // Stays valid when entries_ grows or reorders, as only the owning pointers move.
        idle_.push_back(entries_.back().player.get());
    }
    if (PlayerLoop* loop = PlayerLoop::Current()) AttachTo(*loop);
}

SoundPool::~SoundPool() = default;

SoundPlayer& SoundPool::Take() {
    if (idle_.empty()) {
        entries_.push_back({std::make_unique<SoundPlayer>(mixer_), false, 0});
        idle_.push_back(entries_.back().player.get());
    }
    SoundPlayer* p = idle_.back();
    idle_.pop_back();
    auto it = std::find_if(entries_.begin(), entries_.end(), [p](const Entry& e) { return e.player.get() == p; });
    it->busy = true;
    // Lets Collect tell a player that was taken but not yet started from one that has finished;
    // neither is playing.
    it->playsAtTake = p->Plays();
    p->SetVolume(1.0f);
    p->SetPitch(1.0f);
    p->SetLoop(false);
    p->SetGroup(MixerGroup::Sound);
    return *p;
}

void SoundPool::Return(SoundPlayer& player) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&player](const Entry& e) { return e.player.get() == &player; });
    // The busy check makes a second return harmless: the player cannot enter idle_ twice.
    if (it != entries_.end() && it->busy) ReturnAt(static_cast<std::size_t>(it - entries_.begin()));
}

void SoundPool::ReturnAt(std::size_t index) {
    Entry& e = entries_[index];
    e.player->Stop();
    e.busy = false;
    if (static_cast<int>(idle_.size()) < baseSize_) {
        idle_.push_back(e.player.get());
        return;
    }
    // The last entry fills the gap, which destroys the returned player, so references to it end
    // here.
    if (index + 1 != entries_.size()) entries_[index] = std::move(entries_.back());
    entries_.pop_back();
}

SoundPlayer& SoundPool::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, float delay) {
    SoundPlayer& p = Take();
    p.SetClip(std::move(clip));
    p.SetVolume(volume);
    p.SetPitch(pitch);
    p.PlayDelayed(delay);
    return p;
}

void SoundPool::Collect() {
    for (std::size_t i = 0; i < entries_.size();) {
        Entry& e = entries_[i];
        const bool ended = e.busy && e.player->Plays() != e.playsAtTake && !e.player->IsPlaying();
        const std::size_t before = entries_.size();
        if (ended) ReturnAt(i);
        // A destroyed player moved the last entry here: visit this index again.
        if (entries_.size() == before) ++i;
    }
}

void SoundPool::AttachTo(PlayerLoop& loop) {
    loopHandle_ = loop.Add(LoopPhase::Update, LoopOrder::Tickables + 1, [this] { Collect(); });
}

}  // namespace Engine
