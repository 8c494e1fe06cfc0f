/*
 * Turns raw pointer and key events into action phases and listener calls. A pointer event is
 * flipped to a bottom-left origin, updates the position and button state, drives the gameplay
 * actions if their map is enabled, and last reaches the raw listeners. Button and position are
 * followed even while the map is disabled, but a press drives tap and hold only if the map was
 * enabled when it began and has not been disabled since.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Time.h"
#include "platform/screen/Screen.h"

#include <cctype>

namespace Engine {
namespace {

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool SameKeyName(std::string_view a, std::string_view b) { return SameKey(a, b); }

InputSystem::InputSystem(InputSettings settings)
    : settings_(settings),
      pointerMove_(&gameplay_.AddAction("PointerMove", InputActionType::Value)),
      tap_(&gameplay_.AddAction("Tap", InputActionType::Button)),
      hold_(&gameplay_.AddAction("Hold", InputActionType::Button)),
      schemes_{{TouchScreenScheme, "TouchScreen", {"<Touchscreen>"}},
               {KeyboardMouseScheme, "Keyboardmouse", {"<Mouse>", "<Keyboard>"}}} {}

Vector2 InputSystem::ToBottomLeft(Vector2 topLeft) {
    // With a height of 1080, y = 100 becomes 980. The height is read on each call, so a resize
    // takes effect at once.
    return {topLeft.x, static_cast<float>(Screen::height()) - topLeft.y};
}

void InputSystem::PushPointerDown(Vector2 p) { Push({PointerEventType::Down, p}, Time::unscaledTime()); }
void InputSystem::PushPointerMove(Vector2 p) { Push({PointerEventType::Move, p}, Time::unscaledTime()); }
void InputSystem::PushPointerUp(Vector2 p) { Push({PointerEventType::Up, p}, Time::unscaledTime()); }

void InputSystem::Move(Vector2 position, double time) {
    // The flag lets the very first event count even if it equals the initial position.
    if (hasPosition_ && position == position_) return;
    position_ = position;
    hasPosition_ = true;
    // Once set this stays set for the press, so coming back inside the radius does not restore the
    // tap. A distance of exactly tapSlop still counts as still.
    if (pressTracked_ && Vector2::Distance(position, pressPosition_) > settings_.tapSlop) movedBeyondSlop_ = true;
    if (!gameplay_.enabled()) return;
    // Starts once after each enable; later moves only perform, because this action is never
    // canceled here.
    if (pointerMove_->phase() == InputActionPhase::Waiting) pointerMove_->Start(position, pointerDown_, time);
    pointerMove_->Perform(position, pointerDown_, time);
}

void InputSystem::Push(const PointerEvent& event, double time) {
    const Vector2 position = ToBottomLeft(event.position);
    const bool wasDown = pointerDown_;
    Dispatch(event.type, position, time);
    // A press or release that changed nothing (a second down) is not passed on.
    const bool passOn = event.type == PointerEventType::Move || wasDown != pointerDown_;
    if (passOn) pointer_.Invoke(event.type, position);
}

void InputSystem::Dispatch(PointerEventType type, Vector2 position, double time) {
    switch (type) {
        case PointerEventType::Move: Move(position, time); break;
        case PointerEventType::Down:
            Move(position, time);
            if (pointerDown_) break;
            // Set before the map check, so the button state stays right while the map is disabled.
            pointerDown_ = true;
            if (!gameplay_.enabled()) break;
            pressTracked_ = true;
            pressGeneration_ = gameplay_.generation();
            pressPosition_ = position;
            pressTime_ = time;
            movedBeyondSlop_ = false;
            tap_->Start(position, true, time);
            hold_->Start(position, true, time);
            hold_->Perform(position, true, time);
            break;
        case PointerEventType::Up: {
            // Moving first lets the release point count against the slop: with a slop of 16, a
            // release 20 pixels from the press cancels the tap.
            Move(position, time);
            if (!pointerDown_) break;
            pointerDown_ = false;
            // The generation catches a map disabled and enabled again during the press, which
            // enabled() alone would miss.
            const bool tracked = pressTracked_ && pressGeneration_ == gameplay_.generation() && gameplay_.enabled();
            pressTracked_ = false;
            if (!tracked) break;
            // The small margin absorbs rounding in the subtraction, so a release right at the
            // limit is still quick.
            const bool quick = time - pressTime_ <= settings_.tapTime + 1e-9;
            if (quick && !movedBeyondSlop_)
                tap_->Perform(position, false, time);
            else
                tap_->Cancel(position, false, time);
            hold_->Cancel(position, false, time);
            break;
        }
    }
}

InputSystem::KeyState* InputSystem::FindKey(std::string_view key) {
    for (auto& k : keys_)
        if (SameKey(k.name, key)) return &k;
    return nullptr;
}

const InputSystem::KeyState* InputSystem::FindKey(std::string_view key) const {
    for (const auto& k : keys_)
        if (SameKey(k.name, key)) return &k;
    return nullptr;
}

void InputSystem::PushKeyDown(std::string_view key) {
    KeyState* k = FindKey(key);
    if (!k) {
        keys_.push_back({std::string(key), false});
        k = &keys_.back();
    }
    // A repeated down while the key is held calls no one.
    if (k->pressed) return;
    k->pressed = true;
    // Comes after the state change, so a callback sees the key as pressed. The entry is not used
    // afterwards, since a callback that pushes a new key can make the vector move its entries.
    keyDown_.Invoke(key);
}

void InputSystem::PushKeyUp(std::string_view key) {
    // A release of a key never pressed is ignored and adds no entry.
    if (KeyState* k = FindKey(key)) k->pressed = false;
}

bool InputSystem::IsKeyPressed(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->pressed;
}

}  // namespace Engine
