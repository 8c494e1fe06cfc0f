/*
 * Checks which log lines InputLogger writes for fake input events and how its switches combine. A
 * test makes a logger, sets its switches, runs one frame and then raises one of each event on the
 * shared fake provider. A log listener collects the lines that carry the logger's prefix, and the
 * tests compare their text or their count.
 */
#include "framework/input/InputLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/framework/input/FakeInputProvider.h"

namespace {

using Engine::Vector2;
using Orvane::Input::Drag;
using Orvane::Input::InputLogger;
using Orvane::Input::Swipe;
using Orvane::Input::SwipeDirection;

class InputLoggerTest : public ::testing::Test {
protected:
    InputLoggerTest() {
        Engine::SceneManager::CreateScene("Test");
        // The prefix filter keeps lines logged by other engine code out of the exact comparisons
        // and counts below.
        listen = Engine::Log::Listen([this](Engine::LogLevel, std::string_view text) {
            if (text.starts_with("<color=green>Input:</color>")) lines.emplace_back(text);
        });
    }
    ~InputLoggerTest() override {
        // The app goes first, while the static application and time state it runs on is still in
        // place; the resets then give the next test a fresh start.
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    InputLogger& Make() {
        auto& logger = Engine::GameObject::Create("Logger").AddComponent<InputLogger>();
        logger.Construct(input);
        return logger;
    }

    // One of each event.
    void RaiseAll() {
        input->tap.Raise({1, 2});
        input->down.Raise({3, 4});
        input->move.Raise({5, 6});
        input->up.Raise({7, 8});
        const Drag drag({0, 0}, {0, 0}, {10, 0});
        input->dragStart.Raise(drag);
        input->drag.Raise(drag);
        input->dragEnd.Raise(drag);
        input->swipe.Raise(Swipe(SwipeDirection::Down));
    }

    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    std::shared_ptr<InputTesting::FakeInputProvider> input = std::make_shared<InputTesting::FakeInputProvider>();
    std::vector<std::string> lines;
    // Declared after lines, so it is destroyed before it and the listener cannot write into a dead
    // vector.
    Engine::Log::Subscription listen;
};

TEST_F(InputLoggerTest, AllSwitchesOnLogEveryEventInItsOwnWords) {
    InputLogger& logger = Make();
    logger.logTap = logger.logPointer = logger.logPointerMove = logger.logDrag = logger.logDragMove = logger.logSwipe = true;
    app->RunFrames(1);
    RaiseAll();
    const std::string drag = Drag({0, 0}, {0, 0}, {10, 0}).ToString();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "<color=green>Input:</color> Tap at position: (1.00, 2.00)",
                         "<color=green>Input:</color> Pointer down at position: (3.00, 4.00)",
                         "<color=green>Input:</color> Pointer move at position: (5.00, 6.00)",
                         "<color=green>Input:</color> Pointer up at position: (7.00, 8.00)",
                         "<color=green>Input:</color> Drag start event, info: " + drag,
                         "<color=green>Input:</color> Drag event, info: " + drag,
                         "<color=green>Input:</color> Drag end event, info: " + drag,
                         "<color=green>Input:</color> Swipe event, direction: Down",
                     }));
}

TEST_F(InputLoggerTest, MovesAndDragStepsNeedTheirParentSwitch) {
    // RaiseAll also raises a tap and a swipe, but these switches keep their defaults here and add
    // no line. With all four flags on, the count is therefore 6: down, move, up, drag start, drag
    // and drag end. With only the two move flags on it is 0.
    struct Case {
        bool pointer, pointerMove, drag, dragMove;
        std::size_t lines;
    };
    // Down and up, or drag start and end, come with the parent switch alone.
    const Case cases[] = {{false, true, false, true, 0}, {true, false, false, false, 2}, {false, false, true, false, 2},
                          {true, true, true, true, 6}};
    for (const Case& c : cases) {
        lines.clear();
        InputLogger& logger = Make();
        logger.logPointer = c.pointer;
        logger.logPointerMove = c.pointerMove;
        logger.logDrag = c.drag;
        logger.logDragMove = c.dragMove;
        app->RunFrames(1);
        RaiseAll();
        EXPECT_EQ(lines.size(), c.lines) << c.pointer << c.pointerMove << c.drag << c.dragMove;
        // Without removing the logger and running a frame, it would still listen to the shared
        // input and add its lines to the next case's count.
        Engine::Destroy(logger.gameObject());
        app->RunFrames(1);
    }
}

}  // namespace
