/*
 * Shows the joystick while a drag runs. Start hands over the settings and hides the images,
 * OnStarted places the marker and span and sets following_, and Update then redraws them each
 * frame. OnEnded stops that and starts two tweens, one shrinking the span and one fading the
 * images; a new drag kills both first.
 */
#include "framework/joystick/JoystickView.h"

#include <algorithm>
#include <cmath>

#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Orvane::Input {

void JoystickView::Start() {
    if (joystick_) {
        // Copied once, so later changes to the view's fields do not reach the joystick.
        joystick_->Size = size;
        joystick_->Threshold = threshold;
        started_ = joystick_->Started.Subscribe([this] { OnStarted(); });
        ended_ = joystick_->Ended.Subscribe([this] { OnEnded(); });
    }
    SetAlpha(0.0f);
}

void JoystickView::OnDestroy() {
    started_.Reset();
    ended_.Reset();
    KillTweens();
}

void JoystickView::KillTweens() {
    scaling_.Kill();
    fade_.Kill();
}

void JoystickView::SetAlpha(float alpha) {
    // Kept in a field because the fade tween reads its current value from here, even with no
    // images set.
    alpha_ = alpha;
    for (const auto& ref : images) {
        if (Engine::Ui::Graphic* image = ref.Get()) {
            Engine::Color c = image->color();
            c.a = alpha;
            image->SetColor(c);
        }
    }
}

void JoystickView::SetSpanWidthScale(float scale) {
    if (Engine::Ui::RectTransform* s = span.Get()) {
        Engine::Vector3 current = s->localScale();
        current.x = scale;
        s->SetLocalScale(current);
    }
}

void JoystickView::OnStarted() {
    if (!isVisible) return;
    KillTweens();
    const Engine::Vector3 origin{joystick_->StartPosition()};
    if (auto* marker = originMarker.Get()) marker->SetPosition(origin);
    if (auto* s = span.Get()) s->SetPosition(origin);
    following_ = true;
    SetAlpha(startAlpha);
}

void JoystickView::Update() {
    if (following_) Follow();
}

void JoystickView::Follow() {
    // Read again each frame because the joystick pulls its origin along during a drag.
    const Engine::Vector3 origin{joystick_->StartPosition()};
    Engine::Ui::RectTransform* marker = originMarker.Get();
    Engine::Ui::RectTransform* s = span.Get();
    if (marker) marker->SetPosition(origin);
    if (s) {
        s->SetPosition(origin);
        const float height = s->rect().height;
        // Distance 150 over a height of 200 with spanCoef 4 gives a scale of 3; a distance of 20
        // gives 0.4, which is raised to 1.
        if (height > 0.0f) SetSpanWidthScale(std::max(1.0f, joystick_->Distance() / height * spanCoef));
    }
    const Engine::Vector2 from = marker ? static_cast<Engine::Vector2>(marker->position()) : joystick_->StartPosition();
    const Engine::Vector2 to = joystick_->Position() - from;
    // In degrees, with the span half a turn from the marker: for a finger straight above the
    // origin the marker gets 90 and the span 270.
    const float angle = std::atan2(to.y, to.x) * 57.29578f + 180.0f;
    if (s) s->SetRotation(angle);
    if (marker) marker->SetRotation(angle - 180.0f);
}

void JoystickView::OnEnded() {
    if (!isVisible) return;
    following_ = false;
    KillTweens();
    // The tween callbacks test this reference before use, so a step that runs after the view is
    // gone does nothing.
    Engine::ObjectRef<JoystickView> self(this);
    if (Engine::Ui::RectTransform* s = span.Get()) {
        auto scale = [self] {
            Engine::Ui::RectTransform* target = self ? self->span.Get() : nullptr;
            return target ? target->localScale().x : 1.0f;
        };
        auto setScale = [self](float x) {
            if (self) self->SetSpanWidthScale(x);
        };
        scaling_ = Engine::Tween::To(scale, setScale, 1.0f, HideDuration).SetTarget(*s);
    }
    SetAlpha(1.0f);
    auto alpha = [self] { return self ? self->alpha_ : 0.0f; };
    auto setAlpha = [self](float a) {
        if (self) self->SetAlpha(a);
    };
    fade_ = Engine::Tween::To(alpha, setAlpha, 0.0f, HideDuration).SetTarget(*this);
}

}  // namespace Orvane::Input
