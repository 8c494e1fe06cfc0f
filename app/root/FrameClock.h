#pragma once
#include <chrono>

#include "platform/clock/Clock.h"

namespace Veltro::Granulo {

// The wall clock of a headless run: a fixed start moved on by the run's simulated time, so
// that dates, lives and timers repeat from run to run.
class FrameClock final : public Engine::IClock {
public:
    explicit FrameClock(std::chrono::system_clock::time_point start, std::chrono::seconds utcOffset = {})
        : start_(start), utcOffset_(utcOffset) {}

    std::chrono::system_clock::time_point UtcNow() const override;
    Engine::LocalDateTime LocalNow() const override { return {UtcNow(), utcOffset_}; }
    double RealtimeSinceStartup() const override;

private:
    std::chrono::system_clock::time_point start_;
    std::chrono::seconds utcOffset_;
};

}  // namespace Veltro::Granulo
