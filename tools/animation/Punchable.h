#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tweens/Tween.h"
#include "tools/animation/TweenSettings.h"

namespace Veltro::Tools::Animation {

// Something that plays a short attention punch.
class IPunch {
public:
    virtual ~IPunch() = default;
    virtual void Punch() = 0;
};

// The scale a punch pushes: a transform's local scale, a picture's size, ...
struct ScaleAccess {
    std::function<Engine::Vector3()> get;
    std::function<void(Engine::Vector3)> set;
};

// A scale punch that springs back to where it started. A new punch first
// completes the previous one, so punches never add up.
class Punchable : public IPunch {
public:
    static TweenSettings<float> DefaultParams() {
        TweenSettings<float> params;
        params.duration = 0.2f;
        params.value = 0.15f;
        return params;
    }

    // The tween dies with target.
    Punchable(ScaleAccess scale, Engine::CancellationToken target, TweenSettings<float> params = DefaultParams());
    ~Punchable() override;
    Punchable(const Punchable&) = delete;
    Punchable& operator=(const Punchable&) = delete;

    void Punch() override { StartPunch(); }
    Engine::Tween StartPunch();

    const TweenSettings<float>& punchAnimationParams() const { return params_; }

private:
    ScaleAccess scale_;
    Engine::CancellationToken target_;
    TweenSettings<float> params_;
    Engine::Tween tween_;
};

}  // namespace Veltro::Tools::Animation
