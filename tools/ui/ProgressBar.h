#pragma once
#include <vector>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/tasks/Task.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/ValuePlugin.h"
#include "tools/ui/ProgressBarViewUpdaters.h"

namespace Veltro::Tools::Ui {

// Turns a progress into one view value and hands it to its view updaters. Progress 0
// shows the stub (initialViewValue), maximumViewValue or more a full bar.
class ProgressBar : public Engine::Component {
public:
    static constexpr float DefaultInitialViewValue = 0.05f;

    // Shows a progress at once.
    void Init(float initialNormalizedProgress = 0.0f) { SetCurrentProgressTo(initialNormalizedProgress); }
    void SetCurrentProgressTo(float normalizedProgress);
    virtual Engine::Task<void> UpdateProgressTo(float normalizedProgress) = 0;
    // UpdateProgressTo for a caller that does not wait for it.
    virtual void MoveProgressTo(float normalizedProgress) = 0;

    float CurrentProgress() const { return currentProgress_; }
    float ViewValueOf(float progress) const;

    void SetInitialViewValue(float value) { initialViewValue_ = value; }
    void SetMaximumViewValue(float value) { maximumViewValue_ = value; }
    void AddViewUpdater(ProgressBarViewUpdater& updater) { progressBarViewUpdaters_.emplace_back(&updater); }
    // Every view updater on the bar's object and its children, in hierarchy order.
    void CollectViewUpdaters();

private:
    std::vector<Engine::ObjectRef<ProgressBarViewUpdater>> progressBarViewUpdaters_;
    float initialViewValue_ = DefaultInitialViewValue;
    float maximumViewValue_ = 1.0f;
    float currentProgress_ = 0.0f;
};

// Tweens to each new progress. A new update stops the running tween where it is and
// starts from the value reached; the earlier update's task then completes too.
class AnimatedProgressBar final : public ProgressBar {
public:
    Engine::Task<void> UpdateProgressTo(float normalizedProgress) override;
    // No task: the tween of the last move is replayed toward the new progress.
    void MoveProgressTo(float normalizedProgress) override;

    void SetProgressDuration(float seconds) { progressDuration_ = seconds; }
    void SetProgressEase(Engine::EaseType ease) { progressEase_ = ease; }

protected:
    void OnDestroy() override { currentUpdateTween_.Kill(); }

private:
    float progressDuration_ = 0.3f;
    Engine::EaseType progressEase_ = Engine::EaseType::OutQuad;
    Engine::Tween MakeTween(float normalizedProgress);

    Engine::Tween currentUpdateTween_;
    // The end of currentUpdateTween_ when a move made it (it then stays parked at its end).
    Engine::Detail::ValuePlugin<float>* movePlugin_ = nullptr;
};

// Jumps to each new progress.
class InstantProgressBar final : public ProgressBar {
public:
    Engine::Task<void> UpdateProgressTo(float normalizedProgress) override;
    void MoveProgressTo(float normalizedProgress) override { SetCurrentProgressTo(normalizedProgress); }
};

}  // namespace Veltro::Tools::Ui
