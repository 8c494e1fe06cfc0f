/*
 * Feeds an InputSystem pointer and key events with hand-made time stamps and checks which actions
 * fire, in what order and with what values. The fixture subscribes to tap and hold, and each
 * handler appends a word to one shared log, so a single string compare covers both the set and the
 * order of callbacks. Pointer positions go in with a top-left origin and come out with a
 * bottom-left one, which depends on the screen size set beforehand. The gameplay map has to be
 * enabled before pointer events have an effect; key events work without it.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/screen/Screen.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::InputActionContext;
using Engine::InputSystem;
using Engine::PointerEvent;
using Engine::PointerEventType;
using Engine::Vector2;

class InputSystemTest : public ::testing::Test {
protected:
    // Time and Screen hold static state, so it is put in a known condition before each test. The
    // height of 2000 is the number the y flip works from.
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Screen::Reset();
        Engine::Screen::SetSize(1000, 2000);
        input.gameplay().Enable();
        // The trailing space in each word separates the entries, so the expected strings have to
        // end in a space too.
        subs.push_back(input.tap().OnPerformed([this](const InputActionContext&) { log += "tap "; }));
        subs.push_back(input.tap().OnCanceled([this](const InputActionContext&) { log += "notap "; }));
        subs.push_back(input.hold().OnStarted([this](const InputActionContext&) { log += "hold-start "; }));
        subs.push_back(input.hold().OnPerformed([this](const InputActionContext&) { log += "hold "; }));
        subs.push_back(input.hold().OnCanceled([this](const InputActionContext&) { log += "release "; }));
    }
    void TearDown() override { Engine::Screen::Reset(); }

    // Coordinates are raw screen ones, y growing downwards; t is what handlers later see as the
    // context's times.
    void Down(float x, float y, double t) { input.Push({PointerEventType::Down, {x, y}}, t); }
    void Move(float x, float y, double t) { input.Push({PointerEventType::Move, {x, y}}, t); }
    void Up(float x, float y, double t) { input.Push({PointerEventType::Up, {x, y}}, t); }

    InputSystem input;
    std::string log;
    // Declared after input and log, so it is destroyed first: the subscriptions end while the
    // system and the string they refer to still exist.
    std::vector<Engine::InputSubscription> subs;
};

// Hold performs at once on press and is cancelled on release, whatever the outcome; the tap
// verdict falls just before that "release". A release at 0.2 still counts as a tap, and so does
// one at (110, 108), about 12.8 from the press point, while 50 away does not.
TEST_F(InputSystemTest, TapAndHoldRecognition) {
    struct Case {
        const char* name;
        double releaseAt;
        Vector2 releaseAt_position;
        const char* expected;
    };
    const Case cases[] = {
        {"short still press", 0.1, {100, 100}, "hold-start hold tap release "},
        {"at the tap time", 0.2, {100, 100}, "hold-start hold tap release "},
        {"within the slop", 0.1, {110, 108}, "hold-start hold tap release "},
        {"long press", 0.5, {100, 100}, "hold-start hold notap release "},
        {"moved press", 0.1, {150, 100}, "hold-start hold notap release "},
    };
    for (const Case& c : cases) {
        // One InputSystem serves the whole table and the rows reuse the same press time, so a row
        // relies on the Up before it having ended that press completely.
        log.clear();
        Down(100, 100, 10.0);
        Up(c.releaseAt_position.x, c.releaseAt_position.y, 10.0 + c.releaseAt);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

// The release is quick and exactly on the press point, so comparing the two end points would call
// it a tap. The excursion to x = 200 has to be remembered from the Move.
TEST_F(InputSystemTest, MovingAwayAndBackIsNotATap) {
    Down(100, 100, 0.0);
    Move(200, 100, 0.05);
    Move(100, 100, 0.1);
    Up(100, 100, 0.15);
    EXPECT_EQ(log, "hold-start hold notap release ");
}

// With a height of 2000, y becomes 2000 - y: 0 gives 2000, 1500 gives 500 and 2000 gives 0. Three
// moves are expected from two Move calls because the Down also reports its position, whereas hold
// performs just once, at the press.
TEST_F(InputSystemTest, PositionsHaveABottomLeftOrigin) {
    std::vector<Vector2> moves, presses;
    auto a = input.pointerMove().OnPerformed([&](const InputActionContext& c) { moves.push_back(c.value); });
    auto b = input.hold().OnPerformed([&](const InputActionContext& c) { presses.push_back(c.value); });
    Move(10, 0, 0.0);
    Down(10, 1500, 0.1);
    Move(20, 2000, 0.2);
    EXPECT_EQ(moves, (std::vector<Vector2>{{10, 2000}, {10, 500}, {20, 0}}));
    EXPECT_EQ(presses, (std::vector<Vector2>{{10, 500}}));
    EXPECT_EQ(input.PointerPosition(), (Vector2{20, 0}));
    EXPECT_EQ(InputSystem::ToBottomLeft({0, 2000}), (Vector2{0, 0}));
}

TEST_F(InputSystemTest, ContextCarriesTimes) {
    // The -1 values cannot come from the events below, so a handler that never ran is noticed.
    double start = -1, time = -1;
    auto s = input.hold().OnCanceled([&](const InputActionContext& c) {
        start = c.startTime;
        time = c.time;
    });
    Down(1, 1, 2.0);
    Up(1, 1, 2.75);
    // startTime stays at the press while time is that of the event being delivered, so their
    // difference, 0.75, is the length of the hold.
    EXPECT_DOUBLE_EQ(start, 2.0);
    EXPECT_DOUBLE_EQ(time, 2.75);
}

TEST_F(InputSystemTest, DisabledMapFiresNothingAndDropsAPressInProgress) {
    int moves = 0;
    auto m = input.pointerMove().OnPerformed([&](const InputActionContext&) { ++moves; });
    input.gameplay().Disable();
    Down(1, 1, 0.0);
    Move(5, 5, 0.05);
    Up(5, 5, 0.1);
    EXPECT_EQ(log, "");
    EXPECT_EQ(moves, 0);

    input.gameplay().Enable();
    // Disabling in mid-press fires no cancel either: the log ends after "hold" both at the Disable
    // and at the later Up.
    Down(1, 1, 1.0);
    input.gameplay().Disable();
    input.gameplay().Enable();
    Up(1, 1, 1.1);  // the press was dropped: no tap, no release
    EXPECT_EQ(log, "hold-start hold ");

    // A fresh press gives the full sequence again, so the dropped one has left no state behind.
    log.clear();
    Down(1, 1, 2.0);
    Up(1, 1, 2.1);
    EXPECT_EQ(log, "hold-start hold tap release ");
}

TEST_F(InputSystemTest, SubscriptionsEndWithTheirHandleOrOwner) {
    int byHandle = 0, byOwner = 0;
    auto handle = input.tap().OnPerformed([&](const InputActionContext&) { ++byHandle; });
    {
        struct Owner : Engine::Object {};
        Owner owner;
        // No handle is kept here; the subscription is tied to the owner's life and ends when the
        // inner scope closes.
        input.tap().OnPerformed(owner.Life(), [&](const InputActionContext&) { ++byOwner; });
        Down(1, 1, 0.0);
        Up(1, 1, 0.1);
    }
    // From here neither handler is left, so the second tap must leave both counters at 1.
    handle.Reset();
    Down(1, 1, 1.0);
    Up(1, 1, 1.1);
    EXPECT_EQ(byHandle, 1);
    EXPECT_EQ(byOwner, 1);
}

TEST_F(InputSystemTest, HandlerMayUnsubscribeItselfAndDisableTheMap) {
    // Declared before the lambda that resets it, since the handler ends its own subscription while
    // it is being called.
    Engine::InputSubscription self;
    int calls = 0;
    self = input.hold().OnPerformed([&](const InputActionContext&) {
        ++calls;
        self.Reset();
        input.gameplay().Disable();
    });
    Down(1, 1, 0.0);
    Up(1, 1, 0.1);
    // With the map enabled again, a handler that was still subscribed would raise calls to 2 on
    // the next press.
    input.gameplay().Enable();
    Down(1, 1, 1.0);
    EXPECT_EQ(calls, 1);
}

// Key names are matched without regard to case, but the handler gets the spelling that was pushed,
// hence "Escape" in the list.
TEST_F(InputSystemTest, KeysByName) {
    std::vector<std::string> downs;
    auto k = input.OnKeyDown([&](std::string_view key) { downs.emplace_back(key); });
    input.gameplay().Disable();  // hot keys do not depend on the gameplay map
    input.PushKeyDown("Escape");
    EXPECT_TRUE(input.IsKeyPressed("escape"));
    input.PushKeyDown("ESCAPE");  // still held: no second key-down
    input.PushKeyUp("Escape");
    EXPECT_FALSE(input.IsKeyPressed("Escape"));
    EXPECT_FALSE(input.IsKeyPressed("F1"));
    EXPECT_EQ(downs, (std::vector<std::string>{"Escape"}));
}

TEST_F(InputSystemTest, FindsActionsAndSchemesByName) {
    EXPECT_EQ(input.gameplay().name(), "Gameplay");
    EXPECT_EQ(input.gameplay().FindAction("Hold"), &input.hold());
    EXPECT_EQ(input.gameplay().FindAction("Swipe"), nullptr);
    // The second argument turns the null result for an unknown name into an exception.
    EXPECT_THROW(input.gameplay().FindAction("Swipe", true), std::out_of_range);
    ASSERT_EQ(input.controlSchemes().size(), 2u);
    EXPECT_EQ(input.controlSchemes()[0].name, "TouchScreen");
    EXPECT_EQ(input.controlSchemes()[1].name, "Keyboardmouse");
}

TEST_F(InputSystemTest, DispatchAllocatesNothingOnceWarm) {
    input.PushKeyDown("A");
    input.PushKeyUp("A");
    Down(1, 1, 0.0);
    Up(1, 1, 0.1);
    // A pass appends at most 30 characters, so ten passes fit well within the reserve and the log
    // itself cannot cause an allocation inside the scope.
    log.reserve(4096);
    Granulo::Testing::AllocationScope scope;
    for (int i = 0; i < 10; ++i) {
        Down(1, 1, i);
        Move(2 + i, 2, i + 0.05);
        Up(2, 2, i + 0.1);
        // Lower case on purpose: it is the same key as the "A" used for warming up, so nothing new
        // has to be stored.
        input.PushKeyDown("a");
        input.PushKeyUp("a");
    }
    EXPECT_EQ(scope.ThisThread(), 0u);
}

}  // namespace
