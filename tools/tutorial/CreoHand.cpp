/*
 * Moves the hand object towards a target point and plays its press and release tweens from pointer
 * events. Update copies the pointer into targetPosition and LateUpdate eases there, while the two
 * event handlers share currentAnimation_, so a press cuts off a running release and the reverse.
 * With isFromFakeInput set, neither events nor pointer are read.
 */
#include "tools/tutorial/CreoHand.h"

#include "platform/core/Time.h"

namespace Veltro::Tools {

void CreoHand::Awake() {
    if (!isFromFakeInput && inputProvider_) {
        down_ = inputProvider_->OnPointerDown().Subscribe([this](Engine::Vector2 p) { OnPointerDown(p); });
        up_ = inputProvider_->OnPointerUp().Subscribe([this](Engine::Vector2 p) { OnPointerUp(p); });
    }
    pose_.hand = hand;
    pose_.shadow = handShadow;
    pose_.Record();
}

void CreoHand::Update() {
    if (!isFromFakeInput && inputProvider_) targetPosition = inputProvider_->PointerPosition();
}

void CreoHand::LateUpdate() {
    // The clamp keeps a long frame from overshooting: at lerpPower 8, a 0.2 s frame gives 1.6, cut
    // to 1.
    const float t = Engine::Mathf::Clamp01(lerpPower * Engine::Time::deltaTime());
    const Engine::Vector3 from = transform().position();
    transform().SetPosition(Engine::Vector3::Lerp(from, {targetPosition.x, targetPosition.y, 0.0f}, t));
}

void CreoHand::OnDestroy() {
    currentAnimation_.Kill();
    down_.Reset();
    up_.Reset();
}

float CreoHand::PressedShare() const {
    const Engine::Transform* h = hand.Get();
    const float scale = h ? h->localScale().x : 1.0f;
    // With pressedScale 0.85, a scale of 0.94 gives 0.09 / 0.15 = 0.6, so a press takes 0.6 of its
    // duration and a release 0.4.
    return (scale - pressedScale) / (1.0f - pressedScale);
}

HandPose CreoHand::Pose() const {
    HandPose pose = pose_;
    pose.pressedScale = pressedScale;
    return pose;
}

void CreoHand::OnPointerDown(Engine::Vector2) {
    currentAnimation_.Kill();
    const float duration = PressedShare() * pressAnimation.duration;
    currentAnimation_ = Pose().Down(duration, pressAnimation.ease).SetTarget(*this);
}

void CreoHand::OnPointerUp(Engine::Vector2) {
    currentAnimation_.Kill();
    const float duration = (1.0f - PressedShare()) * releaseAnimation.duration;
    currentAnimation_ = Pose().Up(duration, releaseAnimation.ease).SetTarget(*this);
}

}  // namespace Veltro::Tools
