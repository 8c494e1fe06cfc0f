/*
 * Carries a switch's state to the checkbox and marker at start, and back from the checkbox on each
 * flip. Both directions apply the same XOR with inverted, which undoes itself.
 */
#include "framework/feedbacks/SettingsToggle.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Orvane::Feedbacks {

void SettingsToggle::Awake() { toggle_ = GetComponent<Engine::Ui::Toggle>(); }

void SettingsToggle::Start() {
    const bool state = InitialState();
    ShowMarker(state);
    if (Engine::Ui::Toggle* toggle = toggle_.Get()) {
        // Set silently and before subscribing, so showing the stored state neither writes it back
        // nor fires the signal.
        toggle->SetIsOnWithoutNotify(state != inverted);
        valueChanged_ = toggle->onValueChanged.Subscribe([self = Engine::ObjectRef<SettingsToggle>(this)](bool value) {
            if (SettingsToggle* t = self.Get()) t->OnValueChanged(value);
        });
    }
}

void SettingsToggle::OnValueChanged(bool value) {
    const bool state = value != inverted;
    UpdateSettingsInternal(state);
    ShowMarker(state);
    if (signalBus_) signalBus_->Fire(SettingsChanged{Type(), state});
}

void SettingsToggle::ShowMarker(bool state) {
    if (Engine::GameObject* marker = onMarker.Get()) marker->SetActive(state);
}

}  // namespace Orvane::Feedbacks
