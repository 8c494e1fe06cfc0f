/*
 * Maps linear progress to eased progress with one closed formula per ease type. Evaluate settles
 * both ends of the range first, so the formulas behind it only see values strictly between 0 and
 * 1. The power curves share InOutPower for their two-sided forms, and the three bounce curves are
 * all built from OutBounce by mirroring and halving. Nothing is stored between calls.
 */
#include "platform/tweens/Ease.h"

#include <cmath>

namespace Engine::Ease {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
// One more than BackC1, so that InBack ends at BackC3 - BackC1 = 1.
constexpr float BackC3 = BackC1 + 1.0f;
// The elastic sines take t * 10 with this factor, so one full wave spans 0.3 of the progress.
// ElasticC5 goes with t * 20, which makes a wave 0.225 long.
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

// Four parabolas of the same steepness, each with a higher floor: 0, 0.75, 0.9375, 0.984375.
// Because n equals d * d, neighbouring arcs meet at exactly 1: at t = 1 / d the first gives n / (d
// * d) = 1, and the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Both halves give 0.5 at t = 0.5, so the curve has no jump. With p = 3, t = 0.25 gives 4 *
// 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, float p) {
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p) : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

}  // namespace

float Evaluate(EaseType type, float t) {
    // The exact ends matter because some formulas miss them: InExpo would give 2^-10, about 0.001,
    // at 0. They also keep the square roots of the Circ curves from getting negative input.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
        case EaseType::OutSine: return std::sin(t * Pi / 2.0f);
        case EaseType::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case EaseType::InQuad: return t * t;
        case EaseType::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case EaseType::InOutQuad: return InOutPower(t, 2.0f);
        case EaseType::InCubic: return t * t * t;
        case EaseType::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case EaseType::InOutCubic: return InOutPower(t, 3.0f);
        case EaseType::InQuart: return std::pow(t, 4.0f);
        case EaseType::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case EaseType::InOutQuart: return InOutPower(t, 4.0f);
        case EaseType::InQuint: return std::pow(t, 5.0f);
        case EaseType::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case EaseType::InOutQuint: return InOutPower(t, 5.0f);
        case EaseType::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case EaseType::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case EaseType::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case EaseType::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case EaseType::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EaseType::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case EaseType::InElastic:
            // The 10.75 shift puts the sine at -1 when t reaches 1, so the negated product ends at
            // 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticC4);
        case EaseType::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticC4) + 1.0f;
        case EaseType::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5) / 2.0f + 1.0f;
        // Negative until t passes BackC1 / BackC3, about 0.63, which is the pull back before the
        // move.
        case EaseType::InBack: return BackC3 * t * t * t - BackC1 * t * t;
        case EaseType::OutBack:
            return 1.0f + BackC3 * std::pow(t - 1.0f, 3.0f) + BackC1 * std::pow(t - 1.0f, 2.0f);
        case EaseType::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((BackC2 + 1.0f) * (t * 2.0f - 2.0f) + BackC2) + 2.0f) / 2.0f;
        case EaseType::InBounce: return 1.0f - OutBounce(1.0f - t);
        case EaseType::OutBounce: return OutBounce(t);
        case EaseType::InOutBounce:
            // Each half runs its bounce at double speed and half height, and they meet at 0.5.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

}  // namespace Engine::Ease
