#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"

namespace Veltro::Tools {

namespace PendulumAnimation {
// A damped back-and-forth of relative moves: -A, +A, -A*d, +A*d^2, ... and
// back to the start, over totalTime in all. Empty when shakesAmount < 1.
Engine::Sequence DOPendulum(std::function<Engine::Vector3()> getPosition, std::function<void(Engine::Vector3)> setPosition,
                            Engine::Vector3 amplitude, float totalTime, int shakesAmount, Engine::EaseType moveEase,
                            float dampingCoef);
}  // namespace PendulumAnimation

struct PendulumSettings {
    Engine::Vector3 amplitude{1.0f, 0.0f, 0.0f};
    float totalTime = 1.0f;
    int shakesCount = 5;
    Engine::EaseType ease = Engine::EaseType::OutQuad;
    float dampingCoef = 0.5f;
};

// Swings a position; the amplitude is scaled by the world scale along x.
class PendulumAnimator {
public:
    struct Target {
        std::function<Engine::Vector3()> getPosition;
        std::function<void(Engine::Vector3)> setPosition;
        std::function<float()> worldScaleX;
        Engine::CancellationToken life;  // the tweens die with it
    };

    explicit PendulumAnimator(Target target, PendulumSettings settings = {});
    ~PendulumAnimator();
    PendulumAnimator(const PendulumAnimator&) = delete;
    PendulumAnimator& operator=(const PendulumAnimator&) = delete;

    // Completes the running swing at once, then starts a new one.
    void Play();
    const Engine::Sequence& Sequence() const { return sequence_; }

private:
    Target target_;
    PendulumSettings settings_;
    Engine::Sequence sequence_;
};

}  // namespace Veltro::Tools
