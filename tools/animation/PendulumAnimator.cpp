/*
 * Turns a pendulum swing into relative moves played one after another, and manages one such swing
 * per animator. The moves add up to zero, so a swing that runs to its end returns to its starting
 * position. Playing again depends on that.
 */
#include "tools/animation/PendulumAnimator.h"

#include <utility>

#include "platform/tweens/TweenHelpers.h"

namespace Veltro::Tools {

Engine::Sequence PendulumAnimation::DOPendulum(std::function<Engine::Vector3()> getPosition,
                                               std::function<void(Engine::Vector3)> setPosition,
                                               Engine::Vector3 amplitude, float totalTime, int shakesAmount,
                                               Engine::EaseType moveEase, float dampingCoef) {
    Engine::Sequence sequence = Engine::Sequence::Create();
    if (shakesAmount < 1) return sequence;
    const float shake = totalTime / static_cast<float>(shakesAmount);
    const auto move = [&](Engine::Vector3 delta, float duration) {
        sequence.Append(Engine::Tweens::MoveBy(getPosition, setPosition, delta, duration).SetEase(moveEase));
    };
    move(amplitude * -1.0f, shake / 2);
    Engine::Vector3 sum = amplitude * -1.0f;
    Engine::Vector3 a = amplitude;
    for (int i = 0; i < shakesAmount - 1; ++i) {
        // For amplitude 1, damping 0.5 and five shakes the steps are +2, -1.5, +0.75 and -0.375.
        // After the first move to -1 the offsets are therefore +1, -0.5, +0.25 and -0.125, and the
        // last move adds 0.125.
        const Engine::Vector3 step = i == 0 ? a * 2.0f : a * dampingCoef + a;
        move(step, shake);
        sum = sum + step;
        a = i == 0 ? a * -1.0f : a * -dampingCoef;
    }
    move(sum * -1.0f, shake / 2);
    return sequence;
}

PendulumAnimator::PendulumAnimator(Target target, PendulumSettings settings)
    : target_(std::move(target)), settings_(settings) {}

PendulumAnimator::~PendulumAnimator() { sequence_.Kill(); }

void PendulumAnimator::Play() {
    // Finishing the old swing puts the position back at rest; relative moves started in mid-swing
    // would leave it shifted for good.
    if (sequence_.IsActive()) sequence_.Complete();
    const Engine::Vector3 amplitude = settings_.amplitude * target_.worldScaleX();
    sequence_ = PendulumAnimation::DOPendulum(target_.getPosition, target_.setPosition, amplitude, settings_.totalTime,
                                              settings_.shakesCount, settings_.ease, settings_.dampingCoef);
    sequence_.SetTarget(target_.life);
}

}  // namespace Veltro::Tools
