/*
 * Holds the debug options: a ranged number, a switch and a set of named actions. The two value
 * options load their stored value in Init and afterwards save every change under the option's
 * name, so names serve as storage keys. Before Init a change still reaches the callback but is not
 * saved.
 */
#include "framework/debug_panel/DebugOptions.h"

#include <algorithm>

#include "platform/storage/Preferences.h"

namespace Orvane::DebugPanel {

RuntimeOption::RuntimeOption(std::string name, float min, float max, float defaultValue,
                             std::function<void(float)> onValueChanged)
    : OnValueChanged(std::move(onValueChanged)), Min(min), Max(max), Default(defaultValue), Value(defaultValue) {
    SetName(std::move(name));
}

void RuntimeOption::Init(Engine::IPreferences& preferences) {
    // The option keeps this pointer for later saves, so the preferences must outlive it.
    preferences_ = &preferences;
    // Going through Set clamps a stored value to the current range, reports it to the callback and
    // writes it back, even when it is the default.
    Set(preferences.HasKey(Name()) ? preferences.GetFloat(Name(), Default) : Default);
}

void RuntimeOption::UpdateWith(float value) { Set(value); }

void RuntimeOption::Set(float value) {
    // With a range of 0 to 10, an input of 12 is kept, reported and saved as 10. Min must not
    // exceed Max, as std::clamp requires.
    Value = std::clamp(value, Min, Max);
    if (OnValueChanged) OnValueChanged(Value);
    if (preferences_) preferences_->SetFloat(Name(), Value);
}

ToggleOption::ToggleOption(std::string name, bool defaultValue, std::function<void(bool)> onValueChanged)
    : Default(defaultValue), Value(defaultValue), OnValueChanged(std::move(onValueChanged)) {
    SetName(std::move(name));
}

void ToggleOption::Init(Engine::IPreferences& preferences) {
    preferences_ = &preferences;
    // Only a stored 1 reads as on; any other number means off.
    UpdateWith(preferences.HasKey(Name()) ? preferences.GetInt(Name()) == 1 : Default);
}

void ToggleOption::UpdateWith(bool value) {
    Value = value;
    if (OnValueChanged) OnValueChanged(Value);
    if (preferences_) preferences_->SetInt(Name(), Value ? 1 : 0);
}

InvokableOption::InvokableOption(std::string name, std::vector<NamedInvocation> invocations)
    : InvocationsList(std::move(invocations)) {
    SetName(std::move(name));
}

bool InvokableOption::Invoke(const std::string& invocationName) const {
    for (const auto& invocation : InvocationsList) {
        // The first invocation with the name wins. True means the name was found, even if its
        // callback is empty.
        if (invocation.Name != invocationName) continue;
        if (invocation.OnInvoked) invocation.OnInvoked();
        return true;
    }
    return false;
}

}  // namespace Orvane::DebugPanel
