#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/PlayerLoop.h"

namespace Engine {

// Callbacks kept on PlayerLoop::Current() by a frame service (tasks, tweens).
// It reads stale when the current loop is another one than it attached to
// (also a new loop at the old address); the service then drops its work and
// attaches again.
class LoopAttachment {
public:
    bool IsStale() const;
    // Drops the old callbacks and remembers the current loop (which must exist).
    PlayerLoop& Reattach();
    void Keep(PlayerLoop::Handle handle) { handles_.push_back(std::move(handle)); }

private:
    PlayerLoop* loop_ = nullptr;
    std::uint64_t serial_ = 0;
    std::vector<PlayerLoop::Handle> handles_;
};

}  // namespace Engine
