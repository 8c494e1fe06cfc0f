#pragma once
#include <gtest/gtest.h>

#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/tasks/FrameStepper.h"
#include "platform/tasks/TaskScheduler.h"

namespace TasksTesting {

// A fresh loop and clock per test, 120 frames a second.
class LoopFixture : public ::testing::Test {
protected:
    LoopFixture() {
        Engine::Time::Reset();
        Engine::PlayerLoop::SetCurrent(&loop);
    }
    ~LoopFixture() override {
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::PlayerLoop::SetCurrent(nullptr);
        Engine::Time::Reset();
    }

    Engine::PlayerLoop loop;
    Engine::FrameStepper frames{loop};
};

// Counts its destructions: shows a coroutine frame went away.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

}  // namespace TasksTesting
