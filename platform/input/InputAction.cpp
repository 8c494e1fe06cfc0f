/*
 * Moves an action through its phases and calls the callbacks of the phase it enters. Starting,
 * performing and canceling share one path that stores the new state before invoking, so a callback
 * that reads the action sees the same values as its context. Being disabled is itself a phase,
 * with no separate flag, so setting a phase also decides whether later events fire.
 */
#include "platform/input/InputAction.h"

#include <stdexcept>

namespace Engine {

void InputAction::Fire(CallbackList<const InputActionContext&>& list, InputActionPhase phase, Vector2 value,
                       bool pressed, double time) {
    if (!enabled()) return;
    phase_ = phase;
    value_ = value;
    pressed_ = pressed;
    if (phase == InputActionPhase::Started) startTime_ = time;
    InputActionContext ctx{this, phase, value, pressed, time, startTime_};
    list.Invoke(ctx);
}

void InputAction::Start(Vector2 value, bool pressed, double time) {
    Fire(started_, InputActionPhase::Started, value, pressed, time);
}

void InputAction::Perform(Vector2 value, bool pressed, double time) {
    // A perform without a start counts as its own start, so duration() is 0. After a start at 1.0,
    // a perform at 1.5 keeps the start time and gives 0.5.
    if (enabled() && phase_ == InputActionPhase::Waiting) startTime_ = time;
    Fire(performed_, InputActionPhase::Performed, value, pressed, time);
}

void InputAction::Cancel(Vector2 value, bool pressed, double time) {
    Fire(canceled_, InputActionPhase::Canceled, value, pressed, time);
    // Callbacks see Canceled, and the action waits again afterwards. A callback may have disabled
    // it meanwhile, and setting Waiting unchecked would enable it again.
    if (enabled()) phase_ = InputActionPhase::Waiting;
}

void InputAction::SetEnabled(bool enabled) {
    phase_ = enabled ? InputActionPhase::Waiting : InputActionPhase::Disabled;
    pressed_ = false;
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type));
    // An action is built disabled, so it takes the map's state here; one added to an enabled map
    // can fire at once.
    actions_.back()->SetEnabled(enabled_);
    return *actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view name, bool throwIfNotFound) const {
    for (const auto& a : actions_)
        if (a->name() == name) return a.get();
    if (throwIfNotFound)
        throw std::out_of_range("Cannot find action '" + std::string(name) + "' in map '" + name_ + "'");
    return nullptr;
}

void InputActionMap::Enable() {
    if (enabled_) return;
    enabled_ = true;
    for (auto& a : actions_) a->SetEnabled(true);
}

void InputActionMap::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    // Moves on only when an enabled map is disabled, so repeated calls leave the number alone.
    ++generation_;
    for (auto& a : actions_) a->SetEnabled(false);
}

}  // namespace Engine
