#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/haptics/HapticPreset.h"
#include "platform/haptics/Rumble.h"

namespace Engine {

// Desktop haptics: keeps a log of the presets played (for tests and state
// dumps) and rumbles a game controller when one is given.
class DesktopHaptics final : public IHaptics {
public:
    static constexpr std::size_t LogCapacity = 256;

    explicit DesktopHaptics(std::unique_ptr<IRumble> rumble = nullptr);

    // None (or an unknown number) plays and records nothing.
    void Play(HapticPreset preset) override;

    // The latest presets, oldest first (at most LogCapacity).
    const std::vector<HapticPreset>& Played() const { return log_; }
    // Every preset played since the start or the last Clear.
    std::size_t PlayedCount() const { return count_; }
    void Clear();

private:
    std::unique_ptr<IRumble> rumble_;
    std::vector<HapticPreset> log_;
    std::size_t count_ = 0;
};

}  // namespace Engine
