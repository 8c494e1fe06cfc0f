#pragma once
#include "platform/core/Math.h"
#include "platform/input/InputAction.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class PointerEventType { Down, Move, Up };

// Key names compare without case ("f9" is "F9").
bool SameKeyName(std::string_view a, std::string_view b);

// A raw pointer event as the window or a script gives it: screen pixels, top-left origin.
struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    Vector2 position;
};

struct InputSettings {
    // A tap is released within this many seconds of its press...
    float tapTime = 0.2f;
    // ...and without the pointer leaving this radius (pixels) around the press point.
    float tapSlop = 16.0f;
};

// The game's input actions fed from raw events. One pointer (mouse and touch alike) drives
// the map "Gameplay": "PointerMove" (performed on every position change), "Tap" (started on
// press, performed on a quick still release, else canceled on release) and "Hold" (started
// and performed on press, canceled on release). Positions in callbacks have a bottom-left
// origin. Keys are tracked by name whether the map is enabled or not.
class InputSystem {
public:
    static constexpr const char* GameplayMap = "Gameplay";
    static constexpr const char* TouchScreenScheme = "TouchScreen";
    static constexpr const char* KeyboardMouseScheme = "Keyboardmouse";

    explicit InputSystem(InputSettings settings = {});
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    InputActionMap& gameplay() { return gameplay_; }
    InputAction& pointerMove() { return *pointerMove_; }
    InputAction& tap() { return *tap_; }
    InputAction& hold() { return *hold_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    const InputSettings& settings() const { return settings_; }

    // Raw pointer events, top-left origin; the time defaults to Time::unscaledTime().
    void PushPointerDown(Vector2 screenPosition);
    void PushPointerMove(Vector2 screenPosition);
    void PushPointerUp(Vector2 screenPosition);
    void Push(const PointerEvent& event, double time);

    // Keys by name ("Escape", "F1", "A"; case does not matter).
    void PushKeyDown(std::string_view key);
    void PushKeyUp(std::string_view key);
    bool IsKeyPressed(std::string_view key) const;
    [[nodiscard]] InputSubscription OnKeyDown(std::function<void(std::string_view)> cb) {
        return keyDown_.Add(std::move(cb));
    }
    void OnKeyDown(std::shared_ptr<const ObjectLife> owner, std::function<void(std::string_view)> cb) {
        keyDown_.Add(std::move(owner), std::move(cb));
    }

    // Every raw pointer event, enabled map or not (the UI reads these), bottom-left origin.
    void OnPointer(std::shared_ptr<const ObjectLife> owner, std::function<void(PointerEventType, Vector2)> cb) {
        pointer_.Add(std::move(owner), std::move(cb));
    }

    // The pointer's last position, bottom-left origin.
    Vector2 PointerPosition() const { return position_; }
    bool IsPointerDown() const { return pointerDown_; }
    // From window coordinates (top-left origin) to the actions' (bottom-left), by Screen height.
    static Vector2 ToBottomLeft(Vector2 topLeft);

private:
    struct KeyState {
        std::string name;
        bool pressed = false;
    };

    void Move(Vector2 position, double time);
    void Dispatch(PointerEventType type, Vector2 position, double time);
    KeyState* FindKey(std::string_view key);
    const KeyState* FindKey(std::string_view key) const;

    InputSettings settings_;
    InputActionMap gameplay_{GameplayMap};
    InputAction* pointerMove_;
    InputAction* tap_;
    InputAction* hold_;
    std::vector<InputControlScheme> schemes_;

    Vector2 position_;
    bool hasPosition_ = false;
    bool pointerDown_ = false;
    // A press seen by the enabled map, not dropped by a disable since.
    bool pressTracked_ = false;
    unsigned pressGeneration_ = 0;
    Vector2 pressPosition_;
    double pressTime_ = 0.0;
    bool movedBeyondSlop_ = false;

    std::vector<KeyState> keys_;
    CallbackList<std::string_view> keyDown_;
    CallbackList<PointerEventType, Vector2> pointer_;
};

}  // namespace Engine
