/*
 * Play filters, logs and counts a preset before any rumble.
 */
#include "platform/haptics/DesktopHaptics.h"

namespace Engine {

DesktopHaptics::DesktopHaptics(std::unique_ptr<IRumble> rumble) : rumble_(std::move(rumble)) {
    log_.reserve(LogCapacity);
}

void DesktopHaptics::Play(HapticPreset preset) {
    if (ToString(preset) == "None") return;
    // At 256 entries the oldest goes, so the push never outgrows the reserved space.
    if (log_.size() == LogCapacity) log_.erase(log_.begin());
    log_.push_back(preset);
    ++count_;
    if (rumble_) rumble_->Rumble(RumbleFor(preset));
}

void DesktopHaptics::Clear() {
    log_.clear();
    count_ = 0;
}

}  // namespace Engine
