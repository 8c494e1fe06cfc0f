/*
 * Connects buttons and toggles to GameFeedbacks. Each component finds the control on its own
 * object, subscribes to its event and calls Tap or Vibrate from there. The feedbacks pointer is
 * checked at the event and not at subscription, so injection may come after subscribing. Decorate
 * adds the sound components across a whole tree.
 */
#include "framework/feedbacks/TapFeedback.h"

#include <vector>

#include "framework/feedbacks/GameFeedbacks.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Orvane::Feedbacks {

void TapSound::InjectFrom(Engine::Di::Container& container) { feedbacks_ = container.TryResolve<GameFeedbacks>(); }

void TapSound::Tap() {
    if (!feedbacks_) return;
    // Points into the optional without copying it; null selects the settings' tap.
    feedbacks_->Tap(overrideSound ? &*overrideSound : nullptr);
}

void TapSoundButton::Start() {
    auto* button = GetComponent<Engine::Ui::Button>();
    if (!button) return;
    // The callback holds an ObjectRef instead of this, so a click that comes after the component
    // is gone finds null and does nothing.
    subscription_ = button->onClick.Subscribe([self = Engine::ObjectRef<TapSoundButton>(this)] {
        if (TapSoundButton* tap = self.Get()) tap->Tap();
    });
}

void TapSoundToggle::Start() {
    auto* toggle = GetComponent<Engine::Ui::Toggle>();
    if (!toggle) return;
    subscription_ = toggle->onValueChanged.Subscribe([self = Engine::ObjectRef<TapSoundToggle>(this)](bool) {
        if (TapSoundToggle* tap = self.Get()) tap->Tap();
    });
}

void TapVibrationButton::InjectFrom(Engine::Di::Container& container) {
    feedbacks_ = container.TryResolve<GameFeedbacks>();
}

void TapVibrationButton::Awake() {
    // Overwrites any targetButton set earlier; with no button on the object nothing is subscribed.
    targetButton = GetComponent<Engine::Ui::Button>();
    Engine::Ui::Button* button = targetButton.Get();
    if (!button) return;
    click_ = button->onClick.Subscribe([self = Engine::ObjectRef<TapVibrationButton>(this)] {
        if (TapVibrationButton* vibration = self.Get()) vibration->Vibrate();
    });
}

void PresetVibrationButton::Vibrate() {
    if (GameFeedbacks* feedbacks = Feedbacks()) feedbacks->Haptic(vibrationType);
}

void TapFeedbackDecorator::Decorate(Engine::GameObject& root) {
    // Gathered before the loop adds components, so the tree is not changed while it is being
    // walked.
    std::vector<Engine::Ui::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (Engine::Ui::Button* button : buttons) {
        // Asks for the base TapSound, so either kind counts: decorating a tree twice adds nothing,
        // and an object with both controls gets only the button's component.
        if (!button->GetComponent<TapSound>()) button->gameObject().AddComponent<TapSoundButton>();
    }
    std::vector<Engine::Ui::Toggle*> toggles;
    root.GetComponentsInChildren(toggles, true);
    for (Engine::Ui::Toggle* toggle : toggles) {
        if (!toggle->GetComponent<TapSound>()) toggle->gameObject().AddComponent<TapSoundToggle>();
    }
}

}  // namespace Orvane::Feedbacks
