#pragma once
#include "platform/engine/Component.h"
#include "platform/tasks/Task.h"
#include "platform/tweens/Tween.h"
#include "tools/animation/TweenSettings.h"

namespace Veltro::Granulo {

struct CountDownSettings {
    Tools::TweenSettings<void> appear;
    Tools::TweenSettings<void> disappear;
    float delay = 0.1f;
    float hold = 0.3f;  // shown at full size

    template <class V>
    void Visit(V& v) {
        v("appear", appear);
        v("disappear", disappear);
        v("delay", delay);
        v("hold", hold);
    }
};

// The pop-in and pop-out before a level starts; hidden otherwise.
class CountDownView final : public Engine::Component {
public:
    CountDownView(Engine::ObjectRef<Engine::Transform> go, CountDownSettings settings = {});

    // Jumps a running countdown to its end first. Completes with the sequence.
    Engine::Task<void> CountDown();
    const Engine::Sequence& sequence() const { return sequence_; }

protected:
    void Awake() override;
    void OnDestroy() override { sequence_.Kill(); }

private:
    Engine::ObjectRef<Engine::Transform> go_;
    CountDownSettings settings_;
    Engine::Sequence sequence_;
};

}  // namespace Veltro::Granulo
