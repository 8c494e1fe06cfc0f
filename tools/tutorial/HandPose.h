#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Transform.h"
#include "platform/tweens/Tween.h"
#include "tools/animation/TweenSettings.h"

namespace Veltro::Tools {

// The press and release poses shared by the hands: hand and shadow shrink to pressedScale and
// the shadow slides under the hand; releasing undoes both.
struct HandPose {
    Engine::ObjectRef<Engine::Transform> hand;
    Engine::ObjectRef<Engine::Transform> shadow;
    Engine::Vector3 startShadowLocalPosition;
    Engine::Vector3 startHandLocalPosition;
    float pressedScale = 0.85f;

    void Record();
    Engine::Sequence Down(float duration, Engine::EaseType ease) const;
    Engine::Sequence Up(float duration, Engine::EaseType ease) const;

private:
    Engine::Sequence To(float scale, Engine::Vector3 shadowPosition, float duration, Engine::EaseType ease) const;
};

}  // namespace Veltro::Tools
