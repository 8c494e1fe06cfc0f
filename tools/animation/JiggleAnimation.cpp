/*
 * Builds a sequence of paired tweens, one for height and one for x and z together. In each step
 * one side goes to a peak and the other to its reciprocal, and the sides swap roles in the next
 * step. The peaks follow the settings' curve, and a last pair brings both sides back to 1.
 */
#include "tools/animation/JiggleAnimation.h"

#include <utility>

#include "platform/core/Random.h"

namespace Veltro::Tools {

JiggleAnimation::JiggleAnimation(ScaleGetter getScale, ScaleSetter setScale, Engine::CancellationToken target,
                                 JiggleSettings settings)
    : getScale_(std::move(getScale)),
      setScale_(std::move(setScale)),
      target_(std::move(target)),
      settings_(std::move(settings)) {}

Engine::Tween JiggleAnimation::AxisTween(float from, float to, float duration, bool height) const {
    // The tween reads its progress from this shared value, not from the live scale, so it starts
    // exactly at from. The callbacks are copies, so a running tween doesn't need this object.
    auto value = std::make_shared<float>(from);
    auto get = getScale_;
    auto set = setScale_;
    Engine::Tween tween = Engine::Tween::To([value] { return *value; },
                                            [value, get, set, height](float v) {
                                                *value = v;
                                                // The width and height tweens run side by side on
                                                // one scale. Rereading it and changing only its own
                                                // axes keeps each from overwriting the other.
                                                Engine::Vector3 s = get();
                                                if (height) {
                                                    s.y = v;
                                                } else {
                                                    s.x = v;
                                                    s.z = v;
                                                }
                                                set(s);
                                            },
                                            to, duration);
    tween.SetTarget(target_);
    return tween;
}

Engine::Sequence JiggleAnimation::Play() {
    // Both draws come before the check for no steps, so each call uses up two random numbers even
    // when it returns an empty sequence.
    const float t = Engine::Random::Range(-settings_.timeDeviation, settings_.timeDeviation);
    const float s = Engine::Random::Range(-settings_.scaleDeviation, settings_.scaleDeviation);
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence.SetTarget(target_);
    const int steps = settings_.stepsAmount;
    if (steps < 1) return sequence;

    const float top = settings_.maxSize * (1.0f + s);
    // The extra share is for the return to 1: with 3 steps, 1.5 seconds and no deviation, each of
    // the four parts takes 0.375 seconds.
    const float stepTime = settings_.totalTime * (1.0f + t) / static_cast<float>(steps + 1);
    const auto stretch = [&](int i) {
        // With a top of 1.5, three steps and the linear curve, the peaks are 1.5, 1.33 and 1.17.
        return top - (top - 1.0f) * settings_.animationCurve(static_cast<float>(i) / static_cast<float>(steps));
    };
    bool flag = settings_.switchStartValue;
    for (int i = 0; i < steps; ++i) {
        const float peak = stretch(i);
        float a = 1.0f, b = 1.0f;
        // Later steps start where the previous one ended: the side that was stretched at the old
        // peak, the other at its reciprocal.
        if (i > 0) {
            const float previous = stretch(i - 1);
            a = previous;
            b = 1.0f / previous;
        }
        const float heightFrom = flag ? b : a, heightTo = flag ? peak : 1.0f / peak;
        const float widthFrom = flag ? a : b, widthTo = flag ? 1.0f / peak : peak;
        sequence.Append(AxisTween(widthFrom, widthTo, stepTime, false));
        sequence.Join(AxisTween(heightFrom, heightTo, stepTime, true));
        if (i == steps - 1) {
            sequence.Append(AxisTween(widthTo, 1.0f, stepTime, false));
            sequence.Join(AxisTween(heightTo, 1.0f, stepTime, true));
        }
        flag = !flag;
    }
    return sequence;
}

}  // namespace Veltro::Tools
