#include "platform/tasks/LoopAttachment.h"

#include <stdexcept>

#include "platform/core/Time.h"

namespace Engine {

bool LoopAttachment::IsStale() const {
    const auto frame = Time::frameCount();
    return loop_ == nullptr || loop_ != PlayerLoop::Current() || frame < lastTick_ || frame > lastTick_ + 1;
}

PlayerLoop& LoopAttachment::Reattach() {
    handles_.clear();
    loop_ = PlayerLoop::Current();
    if (!loop_) throw std::logic_error("There is no current player loop to run on");
    lastTick_ = Time::frameCount();
    return *loop_;
}

void LoopAttachment::Ticked() { lastTick_ = Time::frameCount(); }

}  // namespace Engine
