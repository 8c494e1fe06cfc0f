/*
 * Joins the raw input actions, the drag processor and the swipe processor behind one set of
 * events. Presses, releases and taps are filtered here by position, while drag and swipe events
 * are forwarded from the processors.
 */
#include "framework/input/InputProvider.h"

#include "platform/input/InputSystem.h"
#include "platform/screen/Screen.h"

namespace Orvane::Input {

InputProvider::InputProvider(const CustomInputSettings& settings, Engine::InputSystem& input)
    : settings_(settings), input_(input), drags_(settings, input), swipes_(settings, drags_) {
    // Subscribed after the processors, so their handlers run first.
    tap_ = input.tap().OnPerformed([this](const Engine::InputActionContext&) { Tap(); });
    press_ = input.hold().OnPerformed([this](const Engine::InputActionContext& c) { Press(c.ReadValue()); });
    release_ = input.hold().OnCanceled([this](const Engine::InputActionContext& c) { Release(c.ReadValue()); });
    move_ = input.pointerMove().OnPerformed(
        [this](const Engine::InputActionContext& c) { onPointerMove_.Raise(c.ReadValue()); });
    dragStart_ = drags_.OnDragStart.Subscribe([this](const Drag& d) { onDragStart_.Raise(d); });
    drag_ = drags_.OnDrag.Subscribe([this](const Drag& d) {
        // Only the steps are filtered, by the live pointer position. Start and end pass through,
        // so a listener still gets the end of a drag that leaves the screen.
        if (IsOnScreen(PointerPosition())) onDrag_.Raise(d);
    });
    // swipes_ subscribed to the same event in its own constructor, which is why OnSwipe comes
    // before OnDragEnd.
    dragEnd_ = drags_.OnDragEnd.Subscribe([this](const Drag& d) { onDragEnd_.Raise(d); });
    swipe_ = swipes_.OnSwipe.Subscribe([this](const Swipe& s) { onSwipe_.Raise(s); });
    input_.gameplay().Disable();
}

Engine::Vector2 InputProvider::PointerPosition() const { return input_.PointerPosition(); }

void InputProvider::Enable() { input_.gameplay().Enable(); }
void InputProvider::Disable() { input_.gameplay().Disable(); }

bool InputProvider::IsOnScreen(Engine::Vector2 p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(Engine::Screen::width()) &&
           p.y <= static_cast<float>(Engine::Screen::height());
}

void InputProvider::Tap() {
    const Engine::Vector2 position = PointerPosition();
    // The limit itself is excluded: with tapMaxShift 20, a shift of 20 from the last accepted
    // press is no tap.
    if (Engine::Vector2::Distance(position, pointerStartPosition_) < settings_.tapMaxShift) onTap_.Raise(position);
}

void InputProvider::Press(Engine::Vector2 position) {
    if (!IsOnScreen(position)) return;
    pointerStartPosition_ = position;
    isPressed_ = true;
    onPointerDown_.Raise(position);
}

void InputProvider::Release(Engine::Vector2 position) {
    // After an accepted press a release off screen still counts, so a finger that slides over the
    // edge gets its pointer-up.
    if (!IsOnScreen(position) && !isPressed_) return;
    isPressed_ = false;
    onPointerUp_.Raise(position);
}

}  // namespace Orvane::Input
