/*
 * Ties callbacks to the current player loop and detects by address and serial that the loop was
 * replaced.
 */
#include "platform/tasks/LoopAttachment.h"

#include <stdexcept>


namespace Engine {

bool LoopAttachment::IsStale() const {
    return loop_ == nullptr || loop_ != PlayerLoop::Current() || loop_->Serial() != serial_;
}

PlayerLoop& LoopAttachment::Reattach() {
    handles_.clear();
    loop_ = PlayerLoop::Current();
    // loop_ is null when this throws, so IsStale stays true.
    if (!loop_) throw std::logic_error("There is no current player loop to run on");
    serial_ = loop_->Serial();
    return *loop_;
}

}  // namespace Engine
