/*
 * Maps a progress to a view value and pushes it to the updaters, either at once or on each step of
 * a tween. Animated bars keep one tween whose setter calls SetCurrentProgressTo, so
 * CurrentProgress follows the motion and a new tween starts from what is shown.
 */
#include "tools/ui/ProgressBar.h"

#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"

#include <memory>

namespace Veltro::Tools::Ui {

float ProgressBar::ViewValueOf(float progress) const {
    if (maximumViewValue_ == 0.0f) return 0.0f;
    const float filled = Engine::Mathf::Clamp01(progress / maximumViewValue_);
    const float stub = Engine::Mathf::Clamp01(initialViewValue_ / maximumViewValue_);
    // The filled share is spread over the room above the stub: with a stub of 0.05 and a maximum
    // of 1, progress 0.5 gives 0.05 + 0.5 * 0.95 = 0.525.
    return stub + filled * (1.0f - stub);
}

void ProgressBar::SetCurrentProgressTo(float normalizedProgress) {
    currentProgress_ = normalizedProgress;
    const float viewValue = ViewValueOf(normalizedProgress);
    // By index, each handle copied: an updater may change the list.
    for (std::size_t i = 0; i < progressBarViewUpdaters_.size(); ++i) {
        const Engine::ObjectRef<ProgressBarViewUpdater> updater = progressBarViewUpdaters_[i];
        if (auto* alive = updater.Get()) alive->UpdateView(viewValue);
    }
}

void ProgressBar::CollectViewUpdaters() {
    std::vector<ProgressBarViewUpdater*> found;
    gameObject().GetComponentsInChildren(found, true);
    // Replaces the whole list, so updaters added earlier through AddViewUpdater stay only if they
    // are found here too.
    progressBarViewUpdaters_.assign(found.begin(), found.end());
}

Engine::Tween AnimatedProgressBar::MakeTween(float normalizedProgress) {
    Engine::ObjectRef<AnimatedProgressBar> self(this);
    auto plugin = std::make_unique<Engine::Detail::ValuePlugin<float>>(
        [self] { return self ? self->CurrentProgress() : 0.0f; },
        [self](float value) {
            if (self) self->SetCurrentProgressTo(value);
        },
        normalizedProgress);
    // Taken before the move below hands the plugin to the tween; from then on the pointer is good
    // only as long as that tween.
    movePlugin_ = plugin.get();
    return Engine::Tween::Make(std::move(plugin), progressDuration_).SetEase(progressEase_).SetTarget(*this);
}

Engine::Task<void> AnimatedProgressBar::UpdateProgressTo(float normalizedProgress) {
    currentUpdateTween_.Kill();
    currentUpdateTween_ = MakeTween(normalizedProgress);
    // This tween isn't kept after its end, so no pointer into it may remain. The next move then
    // makes its own tween and leaves the awaited one unreplayed.
    movePlugin_ = nullptr;
    return currentUpdateTween_.ToTask();
}

void AnimatedProgressBar::MoveProgressTo(float normalizedProgress) {
    // Stopped where it is and started again next frame from the value reached, as a new
    // tween would be; nobody waits for a move's tween.
    if (movePlugin_ && currentUpdateTween_.IsActive()) {
        movePlugin_->SetEnd(normalizedProgress);
        currentUpdateTween_.Restart();
        return;
    }
    currentUpdateTween_.Kill();
    // Without auto-kill the finished tween stays active, which lets the next move replay it.
    // Duration and ease are read only in MakeTween, so a replay keeps the old ones.
    currentUpdateTween_ = MakeTween(normalizedProgress).SetAutoKill(false);
}

Engine::Task<void> InstantProgressBar::UpdateProgressTo(float normalizedProgress) {
    SetCurrentProgressTo(normalizedProgress);
    return Engine::CompletedTask();
}

}  // namespace Veltro::Tools::Ui
