#pragma once
#include <stdexcept>
#include <string>

#include "platform/core/PlayerLoop.h"
#include "platform/tasks/Task.h"

namespace Engine {

// Runs whole frames of a loop by hand on the simulated clock (tests, headless tools):
// input, fixed steps from an accumulator, update, late update, render, end of frame.
class FrameStepper {
public:
    explicit FrameStepper(PlayerLoop& loop, double frameSeconds = 1.0 / 120.0)
        : loop_(loop), frameSeconds_(frameSeconds) {}

    void RunFrame();
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) RunFrame();
    }
    // Runs frames until the task completes; throws when it takes more than maxFrames.
    template <class T>
    auto RunUntilComplete(const Task<T>& task, int maxFrames = 100000) {
        for (int i = 0; !task.IsCompleted(); ++i) {
            if (i >= maxFrames) {
                throw std::runtime_error("The task did not complete within " + std::to_string(maxFrames) + " frames");
            }
            RunFrame();
        }
        return task.Result();
    }

private:
    PlayerLoop& loop_;
    double frameSeconds_;
    double realtime_ = 0.0;
    double fixedAccumulator_ = 0.0;
};

}  // namespace Engine
