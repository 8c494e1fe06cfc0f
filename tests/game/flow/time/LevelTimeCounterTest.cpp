/*
 * Checks how a level's play time and the total time run, pause and restart, on a simulated clock
 * of 0.1 s frames. The fixture puts the controller, a tick manager and a signal bus into one
 * container and runs its kernel on the app's loop, so time passes as frames do. Tests drive it
 * from three sides: Touch raises a pointer event on the fake input, StartLevel fires the level
 * signal, and app->SetPaused or SetFocused stands for leaving the app.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/input/IInputProvider.h"
#include "framework/utils/ApplicationEventsTracker.h"
#include "framework/utils/CoroutineProvider.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/time/LevelTimeCounterController.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/signals/SignalInstaller.h"
#include "tools/time/TickManager.h"

namespace Veltro::LevelBased {
namespace {

using Engine::Vector2;

class NoSwipeTimer final : public Orvane::Input::ISwipeTimer {
public:
    bool IsInTimeThreshold() const override { return false; }
};

// Pointer events raised by the test.
class FakeInput final : public Orvane::Input::IInputProvider {
public:
    Engine::Event<Vector2>& OnTap() override { return tap; }
    Engine::Event<Vector2>& OnPointerDown() override { return down; }
    Engine::Event<Vector2>& OnPointerMove() override { return move; }
    Engine::Event<Vector2>& OnPointerUp() override { return up; }
    // Start, move and end of a drag share one event, so raising it would reach the subscribers of
    // all three.
    Engine::Event<const Orvane::Input::Drag&>& OnDragStart() override { return drag; }
    Engine::Event<const Orvane::Input::Drag&>& OnDrag() override { return drag; }
    Engine::Event<const Orvane::Input::Drag&>& OnDragEnd() override { return drag; }
    Engine::Event<const Orvane::Input::Swipe&>& OnSwipe() override { return swipe; }
    Vector2 PointerPosition() const override { return {}; }
    Vector2 PointerStartPosition() const override { return {}; }
    bool IsPressed() const override { return false; }
    const Orvane::Input::ISwipeTimer& SwipeProcessor() const override { return timer; }
    void Enable() override {}
    void Disable() override {}

    Engine::Event<Vector2> tap, down, move, up;
    Engine::Event<const Orvane::Input::Drag&> drag;
    Engine::Event<const Orvane::Input::Swipe&> swipe;
    NoSwipeTimer timer;
};

constexpr double Frame = 0.1;

class LevelTimeCounterTest : public ::testing::Test {
protected:
    LevelTimeCounterTest() {
        Engine::AppOptions options;
        options.frameSeconds = Frame;
        app = std::make_unique<Engine::App>(options);
        Engine::SceneManager::CreateScene("Test");
        auto& services = Engine::GameObject::Create("Services");
        auto& routines = services.AddComponent<Orvane::Utils::CoroutineProvider>();
        auto& events = services.AddComponent<Orvane::Utils::ApplicationEventsTracker>();

        // The bus and its level signals are set up before the controller is resolved, and the
        // kernel starts on the loop after Initialize.
        mode.Install<Engine::SignalBusInstaller>();
        Granulo::DeclareModeLevelSignals(mode);
        mode.BindInterfacesTo<Tools::TickManager>().AsSingle();
        mode.Bind<Tools::ITimeCounter>().To<Tools::TimeCounter>();
        mode.Bind<Orvane::Input::IInputProvider>().FromInstance(input);
        mode.Bind<Orvane::Utils::ICoroutineProvider>().FromInstance(routines);
        mode.Bind<Orvane::Utils::IApplicationEventsTracker>().FromInstance(events);
        mode.BindInterfacesAndSelfTo<LevelTimeCounterController>().AsSingle();
        controller = mode.Resolve<LevelTimeCounterController>();
        mode.Initialize();
        kernel = mode.RunKernelOn(app->Loop());
    }
    ~LevelTimeCounterTest() override {
        // The kernel handle is tied to the app's loop, so it is released by hand before the app;
        // left to member destruction, it would outlive the loop.
        kernel = {};
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.3 / 0.1 comes out just
    // under 3 in binary and would otherwise give 2 frames.
    void Seconds(double s) { app->RunFrames(static_cast<std::int64_t>(s / Frame + 0.5)); }
    void Touch() { input->down.Raise(Vector2{1, 1}); }
    void StartLevel() { mode.Resolve<Engine::SignalBus>()->Fire<Granulo::LevelStarted>(); }
    float PlayTime() const { return controller->GamePlayTimeCounter().Time(); }

    std::unique_ptr<Engine::App> app;
    Engine::Di::Container mode{"Alpha"};
    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    std::shared_ptr<LevelTimeCounterController> controller;
    Engine::Di::KernelLoopHandle kernel;
};

TEST_F(LevelTimeCounterTest, TheTwoCountersAreSeparateAndTheTotalNeverPauses) {
    EXPECT_NE(&controller->GamePlayTimeCounter(), &controller->TotalTimeCounter());
    Seconds(5);
    StartLevel();
    Seconds(100);
    // 5 s before the level and 100 s in it make 105; the 0.3 s tolerance is three frames.
    EXPECT_NEAR(controller->TotalTimeCounter().Time(), 105.0f, 0.3f);
    EXPECT_FALSE(controller->TotalTimeCounter().IsPaused());
    EXPECT_NEAR(PlayTime(), 60.0f, 0.3f) << "restarted at the level start, paused after a minute alone";
}

TEST_F(LevelTimeCounterTest, TouchesEveryHalfMinuteKeepThePlayTimeRunning) {
    StartLevel();
    // Each touch comes before a full minute without one has passed, so six rounds of 30 s add up
    // to 180 s without a pause.
    for (int i = 0; i < 6; ++i) {
        Seconds(30);
        Touch();
    }
    EXPECT_FALSE(controller->GamePlayTimeCounter().IsPaused());
    EXPECT_NEAR(PlayTime(), 180.0f, 0.3f);
}

TEST_F(LevelTimeCounterTest, AbsencePausesAndTheNextTouchResumesFromThere) {
    StartLevel();
    Seconds(90);
    EXPECT_TRUE(controller->GamePlayTimeCounter().IsPaused());
    // 90 s without a touch count as 60, and the last 30 are lost for good: after the touch, 10 s
    // more give 70, not 100.
    const float paused = PlayTime();
    EXPECT_NEAR(paused, 60.0f, 0.3f);
    Touch();
    Seconds(10);
    EXPECT_NEAR(PlayTime(), paused + 10.0f, 0.3f);
}

TEST_F(LevelTimeCounterTest, LeavingTheAppPausesUntilTheNextTouch) {
    StartLevel();
    Seconds(10);
    app->SetPaused(true);
    Seconds(20);
    app->SetPaused(false);
    // Coming back is not enough to resume; the count still stands at 10 and moves on with the
    // touch below, to 15.
    EXPECT_NEAR(PlayTime(), 10.0f, 0.3f);
    Touch();
    Seconds(5);
    EXPECT_NEAR(PlayTime(), 15.0f, 0.3f);
    app->SetFocused(false);
    Seconds(5);
    EXPECT_NEAR(PlayTime(), 15.0f, 0.3f) << "losing focus pauses too";
}

TEST_F(LevelTimeCounterTest, AfterTheLevelEndsTouchesNoLongerResume) {
    StartLevel();
    Seconds(10);
    controller->OnLevelEnding();
    // This touch would resume a paused count during a level; after OnLevelEnding it must not, so
    // the 70 s that follow leave 10.
    Touch();
    Seconds(70);
    EXPECT_NEAR(PlayTime(), 10.0f, 0.3f);
    StartLevel();
    EXPECT_FLOAT_EQ(PlayTime(), 0.0f) << "the next level starts from zero";
    Seconds(1);
    EXPECT_NEAR(PlayTime(), 1.0f, 0.3f);
}

}  // namespace
}  // namespace Veltro::LevelBased
