/*
 * Declares the provider that gathers both gesture processors behind the IInputProvider interface.
 * It has its own event objects, so listeners subscribe here rather than to the processors, and it
 * remembers the last accepted press for taps and for PointerStartPosition.
 */
#pragma once
#include "framework/input/CustomInputSettings.h"
#include "framework/input/DragProcessor.h"
#include "framework/input/IInputProvider.h"
#include "framework/input/SwipeProcessor.h"

namespace Engine {
class InputSystem;
}

namespace Orvane::Input {

// Turns the "Gameplay" actions of the input system into gesture events.
// Starts disabled. One release raises OnSwipe, OnDragEnd, OnPointerUp in that order.
class InputProvider final : public IInputProvider {
public:
    InputProvider(const CustomInputSettings& settings, Engine::InputSystem& input);
    // The callbacks made in the constructor capture this, so the object must stay where it was
    // built.
    InputProvider(const InputProvider&) = delete;
    InputProvider& operator=(const InputProvider&) = delete;

    Engine::Event<Engine::Vector2>& OnTap() override { return onTap_; }
    Engine::Event<Engine::Vector2>& OnPointerDown() override { return onPointerDown_; }
    Engine::Event<Engine::Vector2>& OnPointerMove() override { return onPointerMove_; }
    Engine::Event<Engine::Vector2>& OnPointerUp() override { return onPointerUp_; }
    Engine::Event<const Drag&>& OnDragStart() override { return onDragStart_; }
    Engine::Event<const Drag&>& OnDrag() override { return onDrag_; }
    Engine::Event<const Drag&>& OnDragEnd() override { return onDragEnd_; }
    Engine::Event<const Swipe&>& OnSwipe() override { return onSwipe_; }

    Engine::Vector2 PointerPosition() const override;
    Engine::Vector2 PointerStartPosition() const override { return pointerStartPosition_; }
    bool IsPressed() const override { return isPressed_; }
    // Refers to a member, so the result is valid only as long as this provider lives.
    const ISwipeTimer& SwipeProcessor() const override { return swipes_; }

    void Enable() override;
    void Disable() override;

    // 0 <= x <= width and 0 <= y <= height of the screen, both ends included.
    static bool IsOnScreen(Engine::Vector2 position);

private:
    void Tap();
    void Press(Engine::Vector2 position);
    void Release(Engine::Vector2 position);

    CustomInputSettings settings_;
    Engine::InputSystem& input_;
    // Must stay declared before swipes_: members are built in declaration order, and swipes_
    // subscribes to this object's events in its constructor.
    DragProcessor drags_;
    // Qualified because inside this class the plain name means the accessor SwipeProcessor().
    Input::SwipeProcessor swipes_;
    Engine::Event<Engine::Vector2> onTap_, onPointerDown_, onPointerMove_, onPointerUp_;
    Engine::Event<const Drag&> onDragStart_, onDrag_, onDragEnd_;
    Engine::Event<const Swipe&> onSwipe_;
    // Not cleared on release, so Tap can still measure from it afterwards.
    Engine::Vector2 pointerStartPosition_;
    bool isPressed_ = false;
    Engine::InputSubscription tap_, press_, release_, move_;
    // Declared after the events and processors, so these handles are destroyed first.
    Engine::EventSubscription dragStart_, drag_, dragEnd_, swipe_;
};

}  // namespace Orvane::Input
