#pragma once
#include "platform/tasks/Task.h"

namespace Veltro::Tools {

// Waits in scaled game time, resumed at update timing, without cancellation.
// A negative amount faults the task.
struct DelayExtensions {
    static Engine::Task<void> Minutes(float value);
    static Engine::Task<void> Seconds(float value);
    static Engine::Task<void> Milliseconds(float value);
    static Engine::Task<void> Minutes(int value);
    static Engine::Task<void> Seconds(int value);
    static Engine::Task<void> Milliseconds(int value);
};

}  // namespace Veltro::Tools
