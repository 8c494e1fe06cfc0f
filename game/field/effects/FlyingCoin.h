#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"
#include "tools/animation/TweenSettings.h"

namespace Engine {
class Transform;
}

namespace Veltro::Granulo {

// A coin that pops in, waits, then flies along two trajectory curves onto a target while
// taking the target's size.
class FlyingCoin final : public Engine::Component {
public:
    Tools::TweenSettings<> scaleTweenSettings;
    // Share of the way along x and along y at each point of the flight, both over [0, 1].
    std::function<float(float)> xTrajectory = [](float t) { return t; };
    std::function<float(float)> yTrajectory = [](float t) { return t; };
    Engine::EaseType speedCurve = Engine::EaseType::Linear;
    float flyTime = 0.5f;

    // The target's world position and size in canvas units; the coin moves under `parent`
    // once the wait is over.
    Engine::Sequence PlayAnimation(Engine::Vector3 target, float delay, Engine::Transform* parent,
                                   Engine::Vector2 targetSize);
    // The screen-relative distance to the point divided by flyTime.
    float CalculateTime(Engine::Vector3 point) const;

protected:
    void OnDestroy() override { sequence_.Kill(); }

private:
    Engine::Sequence sequence_;
};

}  // namespace Veltro::Granulo
