#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/PlayerLoop.h"

namespace Engine {

// Callbacks kept on PlayerLoop::Current() by a frame service (tasks, tweens).
// It reads stale when the current loop changed, when the clock was reset, or
// when frames went by without its callbacks running (a new loop at the old
// address); the service then drops its work and attaches again.
class LoopAttachment {
public:
    bool IsStale() const;
    // Drops the old callbacks and remembers the current loop (which must exist).
    PlayerLoop& Reattach();
    void Keep(PlayerLoop::Handle handle) { handles_.push_back(std::move(handle)); }
    // Called from the attached callbacks.
    void Ticked();

private:
    PlayerLoop* loop_ = nullptr;
    std::int64_t lastTick_ = 0;
    std::vector<PlayerLoop::Handle> handles_;
};

}  // namespace Engine
