#include "tools/animation/Punchable.h"

#include <utility>

#include "platform/tweens/TweenHelpers.h"

namespace Veltro::Tools::Animation {

Punchable::Punchable(ScaleAccess scale, Engine::CancellationToken target, TweenSettings<float> params)
    : scale_(std::move(scale)), target_(std::move(target)), params_(params) {}

Punchable::~Punchable() { tween_.Kill(); }

Engine::Tween Punchable::StartPunch() {
    // The punch stays parked at its end between punches and plays again from there.
    if (tween_.IsActive()) {
        if (!tween_.IsComplete()) tween_.Complete();
        tween_.Restart();
        return tween_;
    }
    const float v = params_.value;
    tween_ = Engine::Tweens::PunchScale(scale_.get, scale_.set, {v, v, v}, params_.duration, 1, 1.0f);
    tween_.SetEase(params_.ease).SetTarget(target_).SetAutoKill(false);
    return tween_;
}

}  // namespace Veltro::Tools::Animation
