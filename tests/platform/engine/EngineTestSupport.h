/*
 * Shared scaffolding for the engine tests: a component that turns lifecycle callbacks into lines
 * of text, and a fixture that owns an app with one scene. A test adds recorders that write to the
 * fixture's journal, steps the app and compares the journal with the expected order. The recorders
 * hold the journal by reference, so it has to outlive them.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace EngineTest {

// Writes every callback it gets into a shared journal as "<name>.<Callback>".
class Recorder : public Engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const char* what) { journal_.push_back(name_ + "." + what); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// A fresh App with a simulated clock and one empty scene "Test".
class EngineFixture : public ::testing::Test {
protected:
    // A default frame of 1/120 s is shorter than a fixed step of 0.02 s, so the first frame runs
    // no FixedUpdate.
    explicit EngineFixture(double frameSeconds = 1.0 / 120.0) {
        Engine::AppOptions options;
        options.frameSeconds = frameSeconds;
        app = std::make_unique<Engine::App>(options);
        scene = &Engine::SceneManager::CreateScene("Test");
    }
    ~EngineFixture() override {
        // Reset by hand because members die in reverse order: the journal would go before the app,
        // and recorders torn down with the world could still write to it.
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    std::unique_ptr<Engine::App> app;
    Engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

}  // namespace EngineTest
