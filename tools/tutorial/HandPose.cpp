/*
 * Builds the tween sequences that take a hand and its shadow between the resting and the pressed
 * look. Record must run once while both are at rest, because Down and Up take their shadow
 * positions from it.
 */
#include "tools/tutorial/HandPose.h"

#include "platform/tweens/TweenHelpers.h"

namespace Veltro::Tools {
namespace {

Engine::Tween ScaleOf(Engine::Transform* t, float scale, float duration) {
    return Engine::Tweens::Scale([t] { return t->localScale(); }, [t](Engine::Vector3 s) { t->SetLocalScale(s); },
                                 scale, duration)
        .SetTarget(*t);
}

}  // namespace

void HandPose::Record() {
    if (shadow) startShadowLocalPosition = shadow->localPosition();
    if (hand) startHandLocalPosition = hand->localPosition();
}

// The joined tweens run side by side with one duration and ease. A missing hand or shadow is left
// out, and with neither the sequence is empty.
Engine::Sequence HandPose::To(float scale, Engine::Vector3 shadowPosition, float duration, Engine::EaseType ease) const {
    Engine::Sequence s = Engine::Sequence::Create();
    Engine::Transform* h = hand.Get();
    Engine::Transform* sh = shadow.Get();
    if (h) s.Join(ScaleOf(h, scale, duration).SetEase(ease));
    if (sh) {
        s.Join(ScaleOf(sh, scale, duration).SetEase(ease));
        s.Join(Engine::Tweens::Move([sh] { return sh->localPosition(); },
                                    [sh](Engine::Vector3 p) { sh->SetLocalPosition(p); }, shadowPosition, duration)
                   .SetEase(ease)
                   .SetTarget(*sh));
    }
    return s;
}

Engine::Sequence HandPose::Down(float duration, Engine::EaseType ease) const {
    // The shadow's goal is the hand's own local position, so both need the same parent. With the
    // hand at (0, 0) and the shadow at (14, -18), Down slides the shadow to (0, 0) and Up returns
    // it.
    return To(pressedScale, startHandLocalPosition, duration, ease);
}

Engine::Sequence HandPose::Up(float duration, Engine::EaseType ease) const {
    return To(1.0f, startShadowLocalPosition, duration, ease);
}

}  // namespace Veltro::Tools
