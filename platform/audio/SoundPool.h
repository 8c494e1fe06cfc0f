#pragma once
#include <memory>
#include <vector>

#include "platform/audio/SoundPlayer.h"
#include "platform/core/PlayerLoop.h"

namespace Engine {

// Players for short sounds. Starts with BaseSize idle players and grows when
// all are busy; a returned player is kept only while fewer than BaseSize are
// idle, so the pool shrinks back to its base size once the burst is over.
class SoundPool {
public:
    static constexpr int DefaultSize = 100;

    // Attaches Collect to PlayerLoop::Current() when there is one.
    explicit SoundPool(AudioMixer& mixer, int baseSize = DefaultSize);
    ~SoundPool();
    SoundPool(const SoundPool&) = delete;
    SoundPool& operator=(const SoundPool&) = delete;

    // An idle player (reset to volume 1, pitch 1, no loop, group "sound"); a new
    // one when none is idle. It stays busy until it is returned or its sound ends.
    SoundPlayer& Take();
    // Stops the player; it is destroyed when BaseSize players are already idle.
    void Return(SoundPlayer& player);
    // Take, set up and start a player.
    SoundPlayer& Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f,
                      float delay = 0.0f);
    // Returns every busy player whose sound has ended since it was taken.
    void Collect();
    // Collects at Update of the loop, after the mixer has advanced.
    void AttachTo(PlayerLoop& loop);

    int BaseSize() const { return baseSize_; }
    int Size() const { return static_cast<int>(entries_.size()); }
    int IdleCount() const { return static_cast<int>(idle_.size()); }
    int BusyCount() const { return Size() - IdleCount(); }

private:
    struct Entry {
        std::unique_ptr<SoundPlayer> player;
        bool busy = false;
        std::uint32_t playsAtTake = 0;
    };
    void ReturnAt(std::size_t index);

    AudioMixer& mixer_;
    int baseSize_;
    std::vector<Entry> entries_;
    std::vector<SoundPlayer*> idle_;
    PlayerLoop::Handle loopHandle_;
};

}  // namespace Engine
