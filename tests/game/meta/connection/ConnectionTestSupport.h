/*
 * Runs the connection popup and its checker in a test App whose services the test holds and can
 * change directly. The fixture binds its own shared objects as container instances, so a switch
 * flipped through input, reachability or settings acts on the same object that injection hands
 * out. InstantiatePopup builds the registered template and injects it, then Advance or
 * AdvanceUnscaled steps frames until the chosen clock has moved far enough. Teardown drops the App
 * first and only then the global engine state.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/Injection.h"
#include "framework/input/IInputProvider.h"
#include "framework/utils/Provider.h"
#include "game/field/update/PauseController.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "game/meta/connection/ConnectionChecker.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/reachability/Reachability.h"
#include "platform/screen/Screen.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"

namespace Veltro::Granulo::ConnectionTest {

// Only the on/off switch matters here.
class SwitchInput final : public Orvane::Input::IInputProvider {
public:
    struct Timer final : Orvane::Input::ISwipeTimer {
        bool IsInTimeThreshold() const override { return false; }
    };
    // The four pointer notifications share one event and the three drag ones another, so raising
    // point would reach tap, down, move and up subscribers alike.
    Engine::Event<Engine::Vector2>& OnTap() override { return point; }
    Engine::Event<Engine::Vector2>& OnPointerDown() override { return point; }
    Engine::Event<Engine::Vector2>& OnPointerMove() override { return point; }
    Engine::Event<Engine::Vector2>& OnPointerUp() override { return point; }
    Engine::Event<const Orvane::Input::Drag&>& OnDragStart() override { return drag; }
    Engine::Event<const Orvane::Input::Drag&>& OnDrag() override { return drag; }
    Engine::Event<const Orvane::Input::Drag&>& OnDragEnd() override { return drag; }
    Engine::Event<const Orvane::Input::Swipe&>& OnSwipe() override { return swipe; }
    Engine::Vector2 PointerPosition() const override { return {}; }
    Engine::Vector2 PointerStartPosition() const override { return {}; }
    bool IsPressed() const override { return false; }
    const Orvane::Input::ISwipeTimer& SwipeProcessor() const override { return timer; }
    void Enable() override { enabled = true; }
    void Disable() override { enabled = false; }

    // Starts on, so a false here means that Disable was the last call made.
    bool enabled = true;
    Engine::Event<Engine::Vector2> point;
    Engine::Event<const Orvane::Input::Drag&> drag;
    Engine::Event<const Orvane::Input::Swipe&> swipe;
    Timer timer;
};

// An App on the simulated clock with a container holding the gate's services.
class ConnectionFixture : public ::testing::Test {
protected:
    static constexpr const char* PopupPath = "Popups/CheckConnectionPopup";

    // The members below are already built when this body runs, which is why they can be bound
    // here.
    ConnectionFixture() {
        Engine::Screen::Reset();
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        container.Bind<CheckConnectionSettings>().FromInstance(settings);
        container.Bind<Engine::IReachability>().FromInstance(reachability);
        container.Bind<Orvane::Input::IInputProvider>().FromInstance(input);
        container.Bind<PauseController>().FromInstance(pause);
        // One object answers to both interfaces, so a popup put in through the registry is the one
        // that the provider side finds.
        container.Bind<Orvane::Utils::IProvider<CheckConnectionPopup>, Orvane::Utils::IRegistry<CheckConnectionPopup>>()
            .FromInstance(popups);
        container.BindSingle<ConnectionChecker>();
        // The lambda captures nothing, so it does not depend on the fixture's lifetime. It passes
        // no sprites, which suits tests that check behaviour rather than pictures.
        Engine::Templates::Register(PopupPath, [](Engine::Transform* parent) -> Engine::GameObject& {
            return BuildCheckConnectionPopup(parent, nullptr);
        });
    }
    // The App goes before the scheduler, tweens and clock are reset, so its objects are destroyed
    // while those still exist. The container and the bound services are members and outlive this
    // whole body.
    ~ConnectionFixture() override {
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    // Injection runs as a callback within Instantiate, on the tree it passes in. The template's
    // root must carry the popup component, since the result of GetComponent is dereferenced
    // unchecked.
    CheckConnectionPopup& InstantiatePopup() {
        Engine::GameObject& root = Engine::Templates::Instantiate(
            PopupPath, nullptr, [this](Engine::GameObject& tree) { Orvane::Core::InjectTree(container, tree); });
        return *root.GetComponent<CheckConnectionPopup>();
    }

    // Steps whole frames, so the clock may end a little past the target. It needs time() to be
    // moving, or the loop would not end.
    void Advance(double seconds) {
        // The small margin in the loop absorbs rounding: with a target of 1, a clock at 0.9999995
        // counts as arrived and costs no extra frame.
        const double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-6) app->Step();
    }
    // Measures by unscaledTime(), for waits during which time() may stand still.
    void AdvanceUnscaled(double seconds) {
        const double end = Engine::Time::unscaledTime() + seconds;
        while (Engine::Time::unscaledTime() < end - 1e-6) app->Step();
    }

    std::unique_ptr<Engine::App> app;
    Engine::Di::Container container{"Project"};
    std::shared_ptr<CheckConnectionSettings> settings = std::make_shared<CheckConnectionSettings>();
    std::shared_ptr<Engine::DesktopReachability> reachability = std::make_shared<Engine::DesktopReachability>();
    std::shared_ptr<SwitchInput> input = std::make_shared<SwitchInput>();
    std::shared_ptr<PauseController> pause = std::make_shared<PauseController>();
    std::shared_ptr<Orvane::Utils::Provider<CheckConnectionPopup>> popups =
        std::make_shared<Orvane::Utils::Provider<CheckConnectionPopup>>();
};

}  // namespace Veltro::Granulo::ConnectionTest
