/*
 * Reads the system clock for dates, shifted by a settable offset, and the steady clock for elapsed
 * time, which changes to the system time do not disturb.
 */
#include "platform/clock/Clock.h"

#include <ctime>

namespace Engine {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

std::chrono::system_clock::time_point SystemClock::UtcNow() const {
    return std::chrono::system_clock::now() + Offset();
}

LocalDateTime SystemClock::LocalNow() const {
    // Read once, so that the moment and the zone offset looked up for it belong together.
    const auto utc = UtcNow();
    return {utc, UtcOffsetAt(utc)};
}

double SystemClock::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SystemClock::SetOffset(std::chrono::system_clock::duration offset) {
    // Relaxed order is enough: the offset stands alone and publishes no other data.
    offset_.store(offset.count(), std::memory_order_relaxed);
}

std::chrono::system_clock::duration SystemClock::Offset() const {
    return std::chrono::system_clock::duration(offset_.load(std::memory_order_relaxed));
}

std::chrono::seconds SystemClock::UtcOffsetAt(std::chrono::system_clock::time_point utc) {
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    // A moment that can not be converted counts as UTC.
    if (localtime_r(&t, &local) == nullptr) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

void TestClock::Advance(std::chrono::system_clock::duration step) {
    utc_ += step;
    if (step.count() > 0) realtime_ += std::chrono::duration<double>(step).count();
}

}  // namespace Engine
