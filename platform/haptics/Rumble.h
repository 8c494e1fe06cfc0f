#pragma once
#include <cstdint>
#include <memory>

#include "platform/haptics/HapticPreset.h"

namespace Engine {

// Motor strengths (0..65535) and how long they run.
struct RumblePattern {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    std::uint32_t milliseconds = 0;
    bool operator==(const RumblePattern&) const = default;
};

// The rumble that stands for a preset; None gives an empty pattern.
RumblePattern RumbleFor(HapticPreset preset);

class IRumble {
public:
    virtual ~IRumble() = default;
    // False when there is nothing to rumble.
    virtual bool Rumble(const RumblePattern& pattern) = 0;
};

// The first game controller that is plugged in, opened on demand.
class ControllerRumble final : public IRumble {
public:
    ControllerRumble();
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    bool Rumble(const RumblePattern& pattern) override;
    bool HasController() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
