/*
 * Turns pointer events and the interactable flags into a tint and a press scale, and adds clicking
 * and toggling on top. The handlers only change flags and then call ApplyState, which derives the
 * whole look from them. A toggle goes through the same checks before it flips and shows its
 * checkmark.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine::Ui {

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    ApplyState();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Effective(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep the tint of the last state.
    if (Graphic* old = targetGraphic_.Get()) old->SetTint(Color::white());
    targetGraphic_ = g;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyState();
}

void Selectable::ApplyState() {
    const bool pressed = pressed_ && IsInteractable();
    if (Graphic* g = targetGraphic_.Get()) {
        g->SetTint(!IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor);
    }
    // scaled_ makes repeated calls harmless: the rest scale is captured once per press, so a
    // second call cannot shrink 0.95 to 0.9025.
    if (pressed && !scaled_) {
        restScale_ = transform().localScale();
        transform().SetLocalScale(restScale_ * pressedScale);
        scaled_ = true;
    } else if (!pressed && scaled_) {
        transform().SetLocalScale(restScale_);
        scaled_ = false;
    }
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // State and checkmark are updated before listeners run.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::SetGraphic(Graphic* checkmark) {
    checkmark_ = checkmark;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = checkmark_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace Engine::Ui
