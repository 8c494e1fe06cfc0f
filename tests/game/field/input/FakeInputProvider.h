/*
 * Stands in for the pointer and gesture source in tests: a test calls it, and the matching events
 * reach whatever has subscribed. Press, DragTo and Release update the stored pointer state before
 * raising, so a listener that reads PointerPosition or IsPressed sees the new values. Taps, swipes
 * and drag ends have no helper; a test raises those events itself.
 */
#pragma once
#include "framework/input/IInputProvider.h"

namespace Veltro::Granulo::Testing {

// An input provider driven by hand: gestures are raised directly, the pointer
// state is set by the test.
class FakeInputProvider final : public Orvane::Input::IInputProvider {
public:
    // Lets a test decide whether a touch still counts as young enough for a swipe, with no clock
    // involved.
    struct Timer final : Orvane::Input::ISwipeTimer {
        bool IsInTimeThreshold() const override { return inTime; }
        bool inTime = false;
    };

    Engine::Event<Engine::Vector2>& OnTap() override { return tap; }
    Engine::Event<Engine::Vector2>& OnPointerDown() override { return down; }
    Engine::Event<Engine::Vector2>& OnPointerMove() override { return move; }
    Engine::Event<Engine::Vector2>& OnPointerUp() override { return up; }
    Engine::Event<const Orvane::Input::Drag&>& OnDragStart() override { return dragStart; }
    Engine::Event<const Orvane::Input::Drag&>& OnDrag() override { return drag; }
    Engine::Event<const Orvane::Input::Drag&>& OnDragEnd() override { return dragEnd; }
    Engine::Event<const Orvane::Input::Swipe&>& OnSwipe() override { return swipe; }
    Engine::Vector2 PointerPosition() const override { return position; }
    Engine::Vector2 PointerStartPosition() const override { return start; }
    bool IsPressed() const override { return pressed; }
    const Orvane::Input::ISwipeTimer& SwipeProcessor() const override { return timer; }
    void Enable() override { enabled = true; }
    void Disable() override { enabled = false; }

    // A press, then drag steps to the given points, as the provider reports them.
    void Press(Engine::Vector2 p) {
        position = start = pressPoint = p;
        pressed = true;
        dragging = false;
        down.Raise(p);
    }
    // The first call after Press raises dragStart alone; later calls raise drag with the first
    // point, the previous point and the new one. Press at (400, 900), DragTo the same point and
    // then (433, 900) gives one start and one drag of 33 units.
    void DragTo(Engine::Vector2 p) {
        const Engine::Vector2 previous = position;
        position = p;
        if (!dragging) {
            dragging = true;
            dragStart.Raise(Orvane::Input::Drag(p, pressPoint, pressPoint));
            threshold = p;
            return;
        }
        drag.Raise(Orvane::Input::Drag(threshold, previous, p));
    }
    // Raises up but not dragEnd, so a test that needs the end of a drag raises it before this
    // call. The position keeps its last value, which lets a test go on from there.
    void Release() {
        pressed = false;
        dragging = false;
        up.Raise(position);
    }

    Engine::Event<Engine::Vector2> tap, down, move, up;
    Engine::Event<const Orvane::Input::Drag&> dragStart, drag, dragEnd;
    Engine::Event<const Orvane::Input::Swipe&> swipe;
    Engine::Vector2 position, start, pressPoint, threshold;
    bool pressed = false;
    bool dragging = false;
    bool enabled = false;
    Timer timer;
};

}  // namespace Veltro::Granulo::Testing
