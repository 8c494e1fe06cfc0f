/*
 * Gives input consumers a provider whose gestures a test raises directly, with no pointer events
 * or timing behind them. Each event accessor returns a reference to a public member, so a
 * subscription made through the interface hears what the test raises on the field. The polled
 * state is fixed: default positions and nothing pressed. Enable and Disable do nothing, so events
 * raised after Disable are still delivered.
 */
#pragma once
#include "framework/input/IInputProvider.h"

namespace InputTesting {

// Gesture events raised by hand.
class FakeInputProvider final : public Orvane::Input::IInputProvider {
public:
    using Vector2 = Engine::Vector2;
    using Drag = Orvane::Input::Drag;
    using Swipe = Orvane::Input::Swipe;

    Engine::Event<Vector2>& OnTap() override { return tap; }
    Engine::Event<Vector2>& OnPointerDown() override { return down; }
    Engine::Event<Vector2>& OnPointerMove() override { return move; }
    Engine::Event<Vector2>& OnPointerUp() override { return up; }
    Engine::Event<const Drag&>& OnDragStart() override { return dragStart; }
    Engine::Event<const Drag&>& OnDrag() override { return drag; }
    Engine::Event<const Drag&>& OnDragEnd() override { return dragEnd; }
    Engine::Event<const Swipe&>& OnSwipe() override { return swipe; }
    Vector2 PointerPosition() const override { return {}; }
    Vector2 PointerStartPosition() const override { return {}; }
    bool IsPressed() const override { return false; }
    const Orvane::Input::ISwipeTimer& SwipeProcessor() const override { return timer; }
    void Enable() override {}
    void Disable() override {}

    struct Timer : Orvane::Input::ISwipeTimer {
        // Code that asks is told that the time limit has passed, whatever the clock says.
        bool IsInTimeThreshold() const override { return false; }
    } timer;
    Engine::Event<Vector2> tap, down, move, up;
    Engine::Event<const Drag&> dragStart, drag, dragEnd;
    Engine::Event<const Swipe&> swipe;
};

}  // namespace InputTesting
