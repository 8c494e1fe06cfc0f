/*
 * Pushes pointer events into a real input system and checks which gestures InputProvider raises,
 * and in what order. Down, Move and Up go through Push, which first makes sure that a provider
 * exists, is enabled and is being logged. Tests therefore change settings before their first push.
 * Wait moves the global clock by hand, and without it a whole gesture takes no time. Time and
 * screen size are global too, so the fixture resets them when it ends.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "framework/input/InputProvider.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/screen/Screen.h"

namespace Orvane::Input {
namespace {

using Engine::Vector2;

constexpr int Width = 1344;
constexpr int Height = 2688;  // swipe lengths are not scaled

// A provider over a real input system, fed with pointer events in bottom-left
// pixels; every gesture is written to a log.
class Gestures : public ::testing::Test {
protected:
    Gestures() {
        Engine::Time::Reset();
        Engine::Screen::SetSize(Width, Height);
        settings.tapMaxShift = 10.0f;
        settings.dragThreshold = 10.0f;
        settings.swipeThreshold = 100.0f;
        settings.maxSwipeTime = 0.5f;
        settings.swipeAngle = 30.0f;
    }
    ~Gestures() override {
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    // Created on first use, which leaves a test free to change settings or screen size beforehand.
    // Once it exists it is returned as it is and not enabled again, so a test's Disable survives
    // later pushes. After a reset of the optional, the next call builds and subscribes a new one.
    InputProvider& Provider() {
        if (!provider) {
            provider.emplace(settings, input);
            provider->Enable();
            Record();
        }
        return *provider;
    }

    // Drag start and drag steps share one list, so drags[0] is the start and drags[1] the first
    // step. Each record is copied, since the handler just gets a reference. The end of a drag is
    // logged but its record is not kept.
    void Record() {
        subs.push_back(provider->OnTap().Subscribe([this](Vector2) { log.push_back("tap"); }));
        subs.push_back(provider->OnPointerDown().Subscribe([this](Vector2) { log.push_back("down"); }));
        subs.push_back(provider->OnPointerUp().Subscribe([this](Vector2) { log.push_back("up"); }));
        subs.push_back(provider->OnDragStart().Subscribe([this](const Drag& d) {
            log.push_back("dragStart");
            drags.push_back(d);
        }));
        subs.push_back(provider->OnDrag().Subscribe([this](const Drag& d) {
            log.push_back("drag");
            drags.push_back(d);
        }));
        subs.push_back(provider->OnDragEnd().Subscribe([this](const Drag&) { log.push_back("dragEnd"); }));
        subs.push_back(provider->OnSwipe().Subscribe([this](const Swipe& s) {
            log.push_back("swipe");
            swipe = s.Direction;
        }));
    }

    void Push(Engine::PointerEventType type, Vector2 p) {
        Provider();
        // Tests count y from the bottom and the input system from the top, so y = 100 is sent as
        // 2688 - 100 = 2588.
        input.Push({type, {p.x, static_cast<float>(Height) - p.y}}, Engine::Time::unscaledTime());
    }
    void Down(Vector2 p) { Push(Engine::PointerEventType::Down, p); }
    void Move(Vector2 p) { Push(Engine::PointerEventType::Move, p); }
    void Up(Vector2 p) { Push(Engine::PointerEventType::Up, p); }
    // Game time passes in frames of an eighth of a second.
    void Wait(int eighths) {
        // 0.125 is exact in binary, so four frames add up to exactly 0.5 seconds and the case at
        // the time limit is not blurred by rounding.
        for (int i = 0; i < eighths; ++i) Engine::Time::BeginFrame(0.125, 0.0);
    }

    CustomInputSettings settings;
    // Declared before the provider that is built over it, so it is destroyed after it.
    Engine::InputSystem input;
    std::optional<InputProvider> provider;
    std::vector<Engine::EventSubscription> subs;
    std::vector<std::string> log;
    std::vector<Drag> drags;
    std::optional<SwipeDirection> swipe;
};

using Log = std::vector<std::string>;

TEST_F(Gestures, DragStartsAtTheThresholdWithTheFirstRecordAtThePressPoint) {
    Down({100, 100});
    Move({106, 100});  // 6 pixels: still holding
    EXPECT_EQ(log, (Log{"down"}));
    // The distance is sqrt(6² + 8²) = 10, equal to the threshold, so reaching it is enough.
    // StartPosition becomes this point, while the previous and current positions stay at the
    // press, which makes the first delta zero.
    Move({106, 108});  // exactly 10 pixels away
    ASSERT_EQ(log, (Log{"down", "dragStart"}));
    EXPECT_EQ(drags[0].StartPosition, (Vector2{106, 108}));
    EXPECT_EQ(drags[0].PreviousPosition, (Vector2{100, 100}));
    EXPECT_EQ(drags[0].CurrentPosition, (Vector2{100, 100}));
    EXPECT_EQ(drags[0].Delta, (Vector2{0, 0}));

    Move({110, 110});
    ASSERT_EQ(log.back(), "drag");
    // The first step spans everything since the press; the overall delta counts from the threshold point.
    EXPECT_EQ(drags[1].PreviousPosition, (Vector2{100, 100}));
    // Measured from the press, the step is (110 - 100, 110 - 100) = (10, 10). Measured from the
    // threshold point, the overall delta is (110 - 106, 110 - 108) = (4, 2).
    EXPECT_EQ(drags[1].Delta, (Vector2{10, 10}));
    EXPECT_EQ(drags[1].OverallDelta(), (Vector2{4, 2}));
    Move({115, 110});
    EXPECT_EQ(drags[2].PreviousPosition, (Vector2{110, 110}));
    EXPECT_EQ(drags[2].StartPosition, (Vector2{106, 108}));
}

TEST_F(Gestures, ZeroThresholdStartsOnTheFirstMoveWhileHolding) {
    settings.dragThreshold = 0.0f;
    // A move without a press must not start a drag, even though any distance satisfies a threshold
    // of zero.
    Move({50, 50});
    EXPECT_EQ(log, Log{});
    Down({50, 50});
    Move({51, 50});
    EXPECT_EQ(log, (Log{"down", "dragStart"}));
}

TEST_F(Gestures, DragStepsOffScreenAreNotRelayedButTheRecordAdvances) {
    Down({20, 500});
    Move({5, 500});    // starts the drag
    // The step is hidden from subscribers but still stored, so the next one continues from x =
    // -30. Its delta then covers the 40 pixels from there and not the 5 from the last visible
    // point.
    Move({-30, 500});  // off screen: not relayed
    Move({10, 500});
    ASSERT_EQ(log, (Log{"down", "dragStart", "drag"}));
    EXPECT_EQ(drags.back().PreviousPosition, (Vector2{-30, 500}));
}

// One swipe attempt and its outcome; an empty expected value means that no swipe may be raised.
struct SwipeCase {
    const char* name;
    float angle;
    Vector2 move;  // from the threshold point
    int eighths;   // game time between drag start and release
    std::optional<SwipeDirection> expected;
};
// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeCases : public Gestures, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeCases, ConeLengthAndTime) {
    const SwipeCase& c = GetParam();
    settings.swipeAngle = c.angle;
    settings.dragThreshold = 0.0f;
    const Vector2 start{600, 1300};
    Down(start);
    Move(start);
    Move(start + Vector2{0.0f, 0.5f});  // starts the drag at (almost) the press point
    Wait(c.eighths);
    // The release carries the same half pixel as the threshold point, so c.move is exactly the
    // swipe measured: {99, 0} has length 99 and just misses the threshold of 100.
    Up(start + Vector2{0.0f, 0.5f} + c.move);
    EXPECT_EQ(swipe, c.expected);
}

// A diagonal lies 45 degrees from both axes: outside cones of 30, so there is no swipe, but inside
// two cones of 60, which combine into UpRight or DownLeft. Both limits are inclusive: a length of
// 100 passes and 99 fails, 4 eighths are 0.5 seconds and pass, 5 are 0.625 and fail. Case names
// become test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Gestures, SwipeCases,
    ::testing::Values(SwipeCase{"Up", 30, {0, 200}, 1, SwipeDirection::Up},
                      SwipeCase{"Down", 30, {10, -200}, 1, SwipeDirection::Down},
                      SwipeCase{"Left", 30, {-200, 5}, 1, SwipeDirection::Left},
                      SwipeCase{"DiagonalBetweenNarrowCones", 30, {150, 150}, 1, std::nullopt},
                      SwipeCase{"DiagonalInWideCones", 60, {150, 150}, 1, SwipeDirection::UpRight},
                      SwipeCase{"DownLeftInWideCones", 60, {-150, -150}, 1, SwipeDirection::DownLeft},
                      SwipeCase{"LengthExactlyThreshold", 30, {100, 0}, 1, SwipeDirection::Right},
                      SwipeCase{"TooShort", 30, {99, 0}, 1, std::nullopt},
                      SwipeCase{"ExactlyMaxTime", 30, {0, 200}, 4, SwipeDirection::Up},
                      SwipeCase{"TooSlow", 30, {0, 200}, 5, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gestures, SwipeLengthCountsFromTheThresholdPointAndScalesWithScreenHeight) {
    settings.dragThreshold = 20.0f;
    Down({600, 1000});
    Move({600, 980});  // drag starts 20 below the press
    Up({600, 890});    // 110 from the press, 90 from the threshold point
    EXPECT_EQ(swipe, std::nullopt);

    Engine::Screen::SetSize(Width / 2, Height / 2);  // read when the processor is made
    // The old provider keeps the length scaled for the full height. Dropping it makes the next
    // Down build a new one, and clearing the subscriptions leaves just those that Record then
    // adds.
    provider.reset();
    subs.clear();
    Down({300, 1000});
    Move({300, 980});
    Up({300, 920});  // 60 >= 100 x 0.5
    EXPECT_EQ(swipe, SwipeDirection::Down);
}

TEST_F(Gestures, OneReleaseRaisesSwipeThenDragEndThenPointerUp) {
    Down({600, 1000});
    // 100 pixels is well past the drag threshold of 10. The swipe is then measured from here to
    // the release, 900 - 700 = 200, and no time passes in between.
    Move({600, 900});
    Up({600, 700});  // the release's own move is a drag step first
    EXPECT_EQ(log, (Log{"down", "dragStart", "drag", "swipe", "dragEnd", "up"}));

    log.clear();
    Down({600, 1000});
    Move({600, 980});
    // From the threshold point at 980 this is 20 pixels, so the drag ends without a swipe and the
    // rest of the order stays the same.
    Up({600, 960});  // too short for a swipe
    EXPECT_EQ(log, (Log{"down", "dragStart", "drag", "dragEnd", "up"}));

    log.clear();
    Down({600, 1000});
    Wait(4);  // too slow for the input system's tap
    Up({600, 1000});
    EXPECT_EQ(log, (Log{"down", "up"}));
}

TEST_F(Gestures, TapNeedsLessThanTheMaxShift) {
    Down({300, 300});
    Up({300, 300});
    EXPECT_EQ(log, (Log{"down", "tap", "up"}));

    log.clear();
    Down({300, 300});
    // Nine pixels is under both limits of 10, so the press remains a tap and no drag starts.
    Move({309, 300});
    Up({309, 300});
    EXPECT_EQ(log, (Log{"down", "tap", "up"}));

    log.clear();
    Down({300, 300});
    Move({310, 300});  // exactly tapMaxShift; also starts a drag
    Up({310, 300});
    // The tap limit is exclusive and the drag threshold inclusive, so with both at 10 a shift of
    // exactly 10 counts as a drag and not as a tap.
    EXPECT_EQ(std::count(log.begin(), log.end(), "tap"), 0);
}

TEST_F(Gestures, PressOnTheScreenEdgeCountsOffScreenDoesNot) {
    // The corner one past the last pixel index is still accepted, so both bounds are inclusive.
    Down({static_cast<float>(Width), static_cast<float>(Height)});
    EXPECT_TRUE(Provider().IsPressed());
    EXPECT_EQ(Provider().PointerStartPosition(), (Vector2{Width, Height}));
    Up({static_cast<float>(Width), static_cast<float>(Height)});

    log.clear();
    Down({-1, 500});
    EXPECT_FALSE(Provider().IsPressed());
    // A rejected press leaves the start position of the last accepted one in place.
    EXPECT_EQ(Provider().PointerStartPosition(), (Vector2{Width, Height}));
    Up({-1, 500});  // no accepted press: nothing
    EXPECT_EQ(std::count(log.begin(), log.end(), "down") + std::count(log.begin(), log.end(), "up"), 0);

    // An accepted press released off screen still reports the release.
    log.clear();
    Down({5, 500});
    // Half a second rules out a tap, so the release is checked on its own.
    Wait(4);
    Up({-40, 500});
    EXPECT_EQ(log.back(), "up");
    EXPECT_FALSE(Provider().IsPressed());
}

TEST_F(Gestures, DisabledInputSeesNothing) {
    // The call creates and enables the provider before disabling it. The pushes below find it
    // already there and do not turn it on again.
    Provider().Disable();
    Down({100, 100});
    Move({300, 100});
    Up({300, 100});
    EXPECT_EQ(log, Log{});

    Provider().Enable();
    Down({100, 100});
    Provider().Disable();  // mid-press: the release is dropped
    Move({300, 100});
    Up({300, 100});
    // Disabling in mid-press raises no closing event: neither an up nor a drag end follows the
    // down.
    EXPECT_EQ(log, (Log{"down"}));
}

TEST_F(Gestures, StartsDisabled) {
    // Built directly, because the fixture's Provider() enables the one it creates. Construction
    // alone must leave the gameplay input off.
    InputProvider fresh(settings, input);
    EXPECT_FALSE(input.gameplay().enabled());
}

TEST(DragRecord, RotationIsSignedAroundThePoint) {
    const Drag d({10, 0}, {10, 0}, {0, 10});
    // From (10, 0) to (0, 10) around the origin is a quarter turn counterclockwise, hence +90, and
    // the way back is -90. The angles are computed in floating point, so they get a small
    // tolerance.
    EXPECT_NEAR(d.GetOverallRotation({0, 0}), 90.0f, 1e-3f);
    EXPECT_NEAR(Drag({0, 10}, {0, 10}, {10, 0}).GetDeltaRotation({0, 0}), -90.0f, 1e-3f);
    // With the pivot on the start point, one arm has no length and no direction. The result is
    // defined as exactly zero.
    EXPECT_EQ(d.GetOverallRotation({10, 0}), 0.0f);
}

}  // namespace
}  // namespace Orvane::Input
