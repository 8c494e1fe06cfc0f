#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventSystem.h"

namespace Engine::Ui {

class Graphic;

// Something the pointer presses: while pressed its target graphic is tinted with
// pressedColor and its object scaled by pressedScale; disabledColor while not interactable
// (itself or through a CanvasGroup).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Color normalColor = Color::white();
    Color pressedColor{0.82f, 0.82f, 0.82f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable itself and under every CanvasGroup above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g);

    // Overriders call these first, then add their own press and release behaviour.
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void ApplyState();

private:
    ObjectRef<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool scaled_ = false;
    Vector3 restScale_ = Vector3::one();
};

// A button: onClick on a click while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& data) override;
};

// A switch flipped by clicks; the checkmark graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return checkmark_.Get(); }
    void SetGraphic(Graphic* checkmark);

    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowCheckmark();
    ObjectRef<Graphic> checkmark_;
    bool isOn_ = false;
};

}  // namespace Engine::Ui
