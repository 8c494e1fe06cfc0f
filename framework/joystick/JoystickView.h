#pragma once
#include <memory>
#include <vector>

#include "framework/joystick/Joystick.h"
#include "framework/utils/ProvidedMono.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tweens/Tween.h"

namespace Engine::Ui {
class Graphic;
class RectTransform;
}  // namespace Engine::Ui

namespace Orvane::Input {

// Draws the floating joystick of a scene: an origin marker where the drag began and a
// span stretched and turned from it towards the finger. Its images show while a drag
// runs and fade out after it. The view hands its size and threshold to the joystick.
class JoystickView final : public Utils::ProvidedMono<JoystickView> {
public:
    static constexpr float HideDuration = 0.2f;

    void Construct(std::shared_ptr<Joystick> joystick) { joystick_ = std::move(joystick); }

    float size = 100.0f;
    float threshold = 0.0f;
    bool isVisible = true;
    Engine::ObjectRef<Engine::Ui::RectTransform> originMarker;
    Engine::ObjectRef<Engine::Ui::RectTransform> span;
    std::vector<Engine::ObjectRef<Engine::Ui::Graphic>> images;
    float spanCoef = 4.0f;
    float startAlpha = 1.0f;

    bool IsShowing() const { return following_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStarted();
    void OnEnded();
    void KillTweens();
    void SetAlpha(float alpha);
    void SetSpanWidthScale(float scale);
    void Follow();

    std::shared_ptr<Joystick> joystick_;
    bool following_ = false;
    float alpha_ = 0.0f;
    Engine::Tween scaling_;
    Engine::Tween fade_;
    Engine::EventSubscription started_, ended_;
};

}  // namespace Orvane::Input
