/*
 * Gives startup tests an app driven frame by frame, a list to write down what happened, and the
 * active scene's name. Frames counts frames and Advance counts simulated seconds, both through
 * app->Step(). The destructor drops the app first and then clears the engine's shared state, so
 * that one test's clock, tasks and tweens do not reach the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"

namespace Veltro::Granulo::StartupTest {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

inline std::string ActiveSceneName() {
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    return active ? active->name() : "none";
}

// An App on the simulated clock (1/120 s frames).
class AppFixture : public ::testing::Test {
protected:
    ~AppFixture() override {
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }
    void Advance(double seconds) {
        // Advance(0.5) takes 60 frames of 1/120 s; the 1e-6 margin keeps rounding in the summed
        // time from adding a 61st.
        const double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-6) app->Step();
    }

    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
};

}  // namespace Veltro::Granulo::StartupTest
