/*
 * Drives a Joystick with fake drag events and checks what it reports. Finger raises the events on
 * the same provider the joystick listens to, and the fixture records the joystick's own events in
 * log and dragged. The tests cover the scaled direction, the origin that follows a distant finger,
 * and the start and end of drags, including disabling and enabling.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/joystick/Joystick.h"
#include "tests/framework/input/FakeInputProvider.h"

namespace {

using Engine::Vector2;
using Orvane::Input::Drag;
using Orvane::Input::Joystick;

// Drags a finger through the fake input's drag events.
struct Finger {
    InputTesting::FakeInputProvider& input;
    // The origin stays at (100, 100) whatever point Start is given, so the tests that check values
    // start there.
    Vector2 origin{100, 100}, last{100, 100};
    void Start(Vector2 at) { input.dragStart.Raise(Drag(at, at, at)); }
    // The event is built with the previous point before last takes the new one, so each step
    // carries where the finger came from.
    void MoveTo(Vector2 at) { input.drag.Raise(Drag(origin, last, at)), last = at; }
    void End() { input.dragEnd.Raise(Drag(origin, last, last)); }
};

class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() {
        // With these values an offset shorter than 10 reports zero, and one of 100 or more reports
        // length 1.
        joystick.Size = 100.0f;
        joystick.Threshold = 10.0f;
        subs.push_back(joystick.Started.Subscribe([this] { log.push_back("Started"); }));
        subs.push_back(joystick.Ended.Subscribe([this] { log.push_back("Ended"); }));
        subs.push_back(joystick.Dragged.Subscribe([this](Vector2 v) { dragged.push_back(v); }));
    }

    std::shared_ptr<InputTesting::FakeInputProvider> input = std::make_shared<InputTesting::FakeInputProvider>();
    // Finger keeps a reference into the provider, so input has to be declared before it.
    Finger finger{*input};
    Joystick joystick{input};
    std::vector<Engine::EventSubscription> subs;
    std::vector<std::string> log;
    std::vector<Vector2> dragged;
};

struct DragCase {
    Vector2 finger;
    Vector2 reported;
    Vector2 origin;
};

TEST_F(JoystickTest, ReportsDirectionTimesDistanceOverSize) {
    // The report is the offset from the origin divided by Size. For (130, 140) the offset (30, 40)
    // gives (0.3, 0.4). For (350, 100) the distance is 250, so the origin moves by the 150 beyond
    // Size to x = 250, and the remaining 100 gives 1.
    const DragCase cases[] = {
        {{150, 100}, {0.5f, 0}, {100, 100}},        // half the size, origin stays
        {{100, 20}, {0, -0.8f}, {100, 100}},        // downwards
        {{130, 140}, {0.3f, 0.4f}, {100, 100}},     // diagonal of length 50
        {{105, 105}, {0, 0}, {100, 100}},           // inside the threshold
        {{350, 100}, {1, 0}, {250, 100}},           // origin pulled 150 towards the finger
        {{100, -200}, {0, -1}, {100, -100}},        // 300 down: origin pulled 200
    };
    for (const DragCase& c : cases) {
        finger.Start({100, 100});
        // Cleared after Start, so that the single entry expected below comes from the move. A move
        // inside the threshold also raises Dragged, with a zero vector.
        dragged.clear();
        finger.MoveTo(c.finger);
        ASSERT_EQ(dragged.size(), 1u);
        EXPECT_NEAR(dragged[0].x, c.reported.x, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(dragged[0].y, c.reported.y, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(joystick.StartPosition().x, c.origin.x, 1e-3f);
        EXPECT_NEAR(joystick.StartPosition().y, c.origin.y, 1e-3f);
    }
}

TEST_F(JoystickTest, FollowingTheFingerKeepsTheOriginAtSizeDistance) {
    finger.Start({100, 100});
    finger.MoveTo({350, 100});
    EXPECT_NEAR(joystick.StartPosition().x, 250.0f, 1e-3f);
    // The origin is now at 250, so the finger at 300 is only 50 away: the report is 50 / 100 = 0.5
    // and the origin is not pulled back.
    finger.MoveTo({300, 100});
    EXPECT_NEAR(joystick.StartPosition().x, 250.0f, 1e-3f) << "inside Size the origin stays";
    EXPECT_NEAR(dragged.back().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(joystick.Distance(), 50.0f);
}

TEST_F(JoystickTest, ReleaseAndDisableEndTheDrag) {
    finger.Start({100, 100});
    EXPECT_TRUE(joystick.IsDragging());
    EXPECT_EQ(joystick.Direction(), Vector2{}) << "zero length at the start";
    finger.End();
    EXPECT_FALSE(joystick.IsDragging());
    EXPECT_EQ(log, (std::vector<std::string>{"Started", "Ended"}));

    finger.Start({100, 100});
    // Disabling in the middle of a drag raises Ended by itself, so listeners see a matching end
    // for the start they got.
    joystick.Disable();
    EXPECT_EQ(log, (std::vector<std::string>{"Started", "Ended", "Started", "Ended"})) << "a running drag ends";
    finger.Start({0, 0});
    finger.MoveTo({50, 0});
    EXPECT_EQ(log.size(), 4u) << "no events while disabled";
    EXPECT_EQ(input->dragStart.ListenerCount(), 0);

    joystick.Enable();
    joystick.Enable();
    EXPECT_EQ(input->dragStart.ListenerCount(), 1) << "enabling twice subscribes once";
    finger.Start({0, 0});
    EXPECT_EQ(log.back(), "Started");
}

}  // namespace
