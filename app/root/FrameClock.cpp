/*
 * Turns engine time into dates: with a start of 12:00:00, 90 elapsed seconds give 12:01:30.
 */
#include "app/root/FrameClock.h"

#include "platform/core/Time.h"

namespace Veltro::Granulo {

std::chrono::system_clock::time_point FrameClock::UtcNow() const {
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(Engine::Time::realtimeSinceStartup()));
}

double FrameClock::RealtimeSinceStartup() const { return Engine::Time::realtimeSinceStartup(); }

}  // namespace Veltro::Granulo
