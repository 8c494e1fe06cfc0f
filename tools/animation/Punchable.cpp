#include "tools/animation/Punchable.h"

#include <utility>

#include "platform/tweens/TweenHelpers.h"

namespace Veltro::Tools::Animation {

Punchable::Punchable(ScaleAccess scale, Engine::CancellationToken target, TweenSettings<float> params)
    : scale_(std::move(scale)), target_(std::move(target)), params_(params) {}

Punchable::~Punchable() { tween_.Kill(); }

Engine::Tween Punchable::StartPunch() {
    if (tween_.IsActive()) tween_.Complete();
    const float v = params_.value;
    tween_ = Engine::Tweens::PunchScale(scale_.get, scale_.set, {v, v, v}, params_.duration, 1, 1.0f);
    tween_.SetEase(params_.ease).SetTarget(target_);
    return tween_;
}

}  // namespace Veltro::Tools::Animation
