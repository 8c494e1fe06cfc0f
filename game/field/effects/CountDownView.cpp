/*
 * Pops a graphic up from zero scale and back down, returning the run as a task. The graphic is
 * hidden by scale alone and its object stays active.
 */
#include "game/field/effects/CountDownView.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tweens/TweenHelpers.h"

namespace Veltro::Granulo {

CountDownView::CountDownView(Engine::ObjectRef<Engine::Transform> go, CountDownSettings settings)
    : go_(std::move(go)), settings_(settings) {}

void CountDownView::Awake() {
    if (go_) go_->SetLocalScale({0, 0, 0});
}

Engine::Task<void> CountDownView::CountDown() {
    // Finished first so that two sequences never write the same scale.
    if (sequence_.IsActive()) sequence_.Complete();
    Engine::Sequence sequence = Engine::Sequence::Create();
    // Without a graphic the sequence stays empty, so neither delay nor hold is waited for.
    if (go_) {
        Engine::Transform* go = go_.Get();
        const auto get = [go] { return go->localScale(); };
        const auto set = [go](Engine::Vector3 s) { go->SetLocalScale(s); };
        sequence.AppendInterval(settings_.delay);
        sequence.Append(Engine::Tweens::Scale(get, set, 1.0f, settings_.appear.duration).SetEase(settings_.appear.ease));
        sequence.AppendInterval(settings_.hold);
        sequence.Append(Engine::Tweens::Scale(get, set, 0.0f, settings_.disappear.duration).SetEase(settings_.disappear.ease));
        // The callbacks use a bare transform pointer, so the sequence is tied to the graphic's
        // object.
        sequence.SetTarget(Engine::CancellationToken::Of(go_->gameObject()));
    }
    sequence_ = sequence;
    return sequence_.ToTask();
}

}  // namespace Veltro::Granulo
