#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tweens/Tween.h"

namespace Veltro::Tools {

struct JiggleSettings {
    float maxSize = 1.5f;  // largest stretch before deviation
    int stepsAmount = 3;
    // How the stretch decays from step to step, over [0, 1].
    std::function<float(float)> animationCurve = [](float t) { return t; };
    float totalTime = 1.5f;
    bool switchStartValue = false;  // which axis stretches first
    float timeDeviation = 0.1f;     // random relative change of the time base
    float scaleDeviation = 0.1f;    // random relative change of maxSize
};

// A squash-and-stretch jiggle of a local scale: x and z stretch while y
// squashes, and back, decaying along the curve.
class JiggleAnimation {
public:
    using ScaleGetter = std::function<Engine::Vector3()>;
    using ScaleSetter = std::function<void(Engine::Vector3)>;

    // The tweens die with target.
    JiggleAnimation(ScaleGetter getScale, ScaleSetter setScale, Engine::CancellationToken target,
                    JiggleSettings settings = {});

    // Builds and starts a new jiggle; draws the time and then the scale
    // deviation from the engine's generator. Empty with no steps.
    Engine::Sequence Play();

    const JiggleSettings& settings() const { return settings_; }

private:
    Engine::Tween AxisTween(float from, float to, float duration, bool height) const;

    ScaleGetter getScale_;
    ScaleSetter setScale_;
    Engine::CancellationToken target_;
    JiggleSettings settings_;
};

}  // namespace Veltro::Tools
