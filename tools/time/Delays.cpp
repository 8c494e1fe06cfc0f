/*
 * Converts minutes, seconds and milliseconds to seconds and awaits the engine's delay.
 */
#include "tools/time/Delays.h"

#include "platform/tasks/Awaiters.h"

namespace Veltro::Tools {
namespace {

// The argument is taken by value, so it stays in the coroutine's frame after the caller returns.
Engine::Task<void> WaitSeconds(double seconds) { co_await Engine::Delay(seconds); }

}  // namespace

Engine::Task<void> DelayExtensions::Minutes(float value) { return WaitSeconds(static_cast<double>(value) * 60.0); }
Engine::Task<void> DelayExtensions::Seconds(float value) { return WaitSeconds(static_cast<double>(value)); }
Engine::Task<void> DelayExtensions::Milliseconds(float value) { return WaitSeconds(static_cast<double>(value) / 1000.0); }
// Widening before the multiplication keeps a large count from overflowing int.
Engine::Task<void> DelayExtensions::Minutes(int value) { return WaitSeconds(static_cast<double>(value) * 60.0); }
Engine::Task<void> DelayExtensions::Seconds(int value) { return WaitSeconds(static_cast<double>(value)); }
// Floating division keeps the fraction: 1500 gives 1.5.
Engine::Task<void> DelayExtensions::Milliseconds(int value) { return WaitSeconds(static_cast<double>(value) / 1000.0); }

}  // namespace Veltro::Tools
