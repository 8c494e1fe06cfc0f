#pragma once
#include "platform/core/Math.h"
#include "platform/input/CallbackList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class InputActionType { Value, Button };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputAction;

// What a callback learns about the action: the phase it entered, the pointer position
// (screen pixels, bottom-left origin), whether the button is down, and when.
struct InputActionContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vector2 value;
    bool pressed = false;
    double time = 0.0;
    double startTime = 0.0;

    Vector2 ReadValue() const { return value; }
    double duration() const { return time - startTime; }
};

// One action of a map. Its phases are driven by the input system.
class InputAction {
public:
    using Callback = std::function<void(const InputActionContext&)>;

    InputAction(std::string name, InputActionType type) : name_(std::move(name)), type_(type) {}
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    InputActionPhase phase() const { return phase_; }
    bool enabled() const { return phase_ != InputActionPhase::Disabled; }
    // The last value the action saw.
    Vector2 ReadValue() const { return value_; }
    bool IsPressed() const { return pressed_; }

    [[nodiscard]] InputSubscription OnStarted(Callback cb) { return started_.Add(std::move(cb)); }
    [[nodiscard]] InputSubscription OnPerformed(Callback cb) { return performed_.Add(std::move(cb)); }
    [[nodiscard]] InputSubscription OnCanceled(Callback cb) { return canceled_.Add(std::move(cb)); }
    void OnStarted(std::shared_ptr<const ObjectLife> owner, Callback cb) { started_.Add(std::move(owner), std::move(cb)); }
    void OnPerformed(std::shared_ptr<const ObjectLife> owner, Callback cb) { performed_.Add(std::move(owner), std::move(cb)); }
    void OnCanceled(std::shared_ptr<const ObjectLife> owner, Callback cb) { canceled_.Add(std::move(owner), std::move(cb)); }

    // Driven by the input system and the map. Nothing fires while disabled.
    void Start(Vector2 value, bool pressed, double time);
    void Perform(Vector2 value, bool pressed, double time);
    void Cancel(Vector2 value, bool pressed, double time);
    void SetEnabled(bool enabled);

private:
    void Fire(CallbackList<const InputActionContext&>& list, InputActionPhase phase, Vector2 value, bool pressed,
              double time);

    std::string name_;
    InputActionType type_;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vector2 value_;
    bool pressed_ = false;
    double startTime_ = 0.0;
    CallbackList<const InputActionContext&> started_, performed_, canceled_;
};

// A named control scheme: a label with its binding group and devices.
struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<std::string> devices;
};

// A named set of actions enabled and disabled together.
class InputActionMap {
public:
    explicit InputActionMap(std::string name) : name_(std::move(name)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    InputAction& AddAction(std::string name, InputActionType type);
    // Null when absent, or throws std::out_of_range when asked to.
    InputAction* FindAction(std::string_view name, bool throwIfNotFound = false) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    void Enable();
    // Drops whatever is in progress without firing anything.
    void Disable();
    bool enabled() const { return enabled_; }
    // Changes every time the map is disabled, so a press begun before can be recognised.
    unsigned generation() const { return generation_; }

private:
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool enabled_ = false;
    unsigned generation_ = 0;
};

}  // namespace Engine
