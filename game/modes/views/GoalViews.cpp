/*
 * Shows the current goal in three kinds of view. InjectFrom either injects a view or hides it when
 * the container has no goal controller. In GoalView and GoalView2, Start runs Prepare, which
 * follows the goal and draws it once; later goal updates come back through the subscription to
 * UpdateView, until OnDestroy releases it. OnlyXToFinishView reads the goal a single time and does
 * not follow it.
 */
#include "game/modes/views/GoalViews.h"

#include <algorithm>
#include <string>

#include "game/modes/goals/GoalController.h"
#include "game/modes/goals/GoalStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/di/Container.h"
#include "platform/ui/Text.h"
#include "tools/ui/ProgressBar.h"

namespace Veltro::Granulo {

namespace {

// A mode without goals (the endless and shaped-field modes) hides the goal views.
template <class T>
void InjectOrHide(Engine::Di::Container& container, T& view) {
    // The resolved controller is just a test here; Inject is what hands it to the view. A hidden
    // view keeps a null controller, which Prepare and Show check for.
    if (!container.TryResolve<GoalController>()) {
        view.gameObject().SetActive(false);
        return;
    }
    container.Inject(view);
}

}  // namespace

void GoalView::InjectFrom(Engine::Di::Container& container) { InjectOrHide(container, *this); }
void GoalView2::InjectFrom(Engine::Di::Container& container) { InjectOrHide(container, *this); }
void OnlyXToFinishView::InjectFrom(Engine::Di::Container& container) { InjectOrHide(container, *this); }

void GoalFollower::Follow(const std::shared_ptr<Goal>& goal, std::function<void()> onUpdated) {
    // Ends the old subscription first, so Prepare can be called again without getting two updates
    // per change. A null goal leaves the follower empty.
    Release();
    goal_ = goal;
    if (goal_) updated_ = goal_->WasUpdated().Subscribe(std::move(onUpdated));
}

void GoalFollower::Release() {
    // The subscription goes before the goal, because the event belongs to the goal and this may be
    // its last owner.
    updated_ = {};
    goal_.reset();
}

Engine::Color GoalUiColor(const Goal& goal, const GoalStyleProvider& style) { return style.GetUiColor(goal.ColorType()); }

float GoalProgress(const Goal& goal) {
    // Guards the division. Otherwise 3 of 12 gives 0.25, and 15 of 12 is clamped to 1.
    if (goal.TargetValue() <= 0) return 1.0f;
    return std::clamp(static_cast<float>(goal.CurrentValue()) / static_cast<float>(goal.TargetValue()), 0.0f, 1.0f);
}

void GoalView::Construct(std::shared_ptr<GoalController> goalController) { goalController_ = std::move(goalController); }

void GoalView::Prepare() {
    if (!goalController_) return;
    // The callback captures this, so Release in OnDestroy must end it before the view is gone.
    follower_.Follow(goalController_->CurrentGoal(), [this] { UpdateView(); });
    // The event reports later changes, so the first text has to be drawn here.
    UpdateView();
}

void GoalView::UpdateView() {
    Goal* goal = follower_.Current();
    Engine::Ui::Text* label = goalLabel.Get();
    if (!goal || !label) return;
    label->SetText(HighlightedGoalText(*goal, highlightedColor));
}

void GoalView2::Construct(std::shared_ptr<GoalController> goalController,
                          std::shared_ptr<GoalStyleProvider> goalStyleProvider) {
    goalController_ = std::move(goalController);
    goalStyleProvider_ = std::move(goalStyleProvider);
}

void GoalView2::Prepare() {
    if (!goalController_) return;
    // Forces the text parts to be rebuilt. A new goal could lie at the address of a freed one, and
    // the pointer comparison in UpdateView would then keep the old wording.
    textGoal_ = nullptr;
    follower_.Follow(goalController_->CurrentGoal(), [this] { UpdateView(); });
    // Set to empty before UpdateView moves it, so the bar travels from 0 to the current progress.
    if (Tools::Ui::ProgressBar* bar = progressBar.Get()) bar->SetCurrentProgressTo(0.0f);
    UpdateView();
    // Runs after the text is set, since the layout depends on its size. Later updates do not lay
    // out again.
    if (Engine::Ui::RectTransform* group = layoutGroupTransform.Get()) {
        if (auto* layout = group->gameObject().GetComponent<Engine::Ui::LayoutGroup>()) layout->SetLayout();
    }
}

void GoalView2::UpdateView() {
    Goal* goal = follower_.Current();
    if (!goal) return;
    const Engine::Color color = GoalUiColor(*goal, *goalStyleProvider_);
    if (Engine::Ui::Text* text = goalText.Get()) {
        // Only the value changes as the goal counts: the rest is made once a goal.
        if (goal != textGoal_ || goal->ColorType() != textColorType_) {
            textGoal_ = goal;
            textColorType_ = goal->ColorType();
            const std::string whole = SizedGoalText(*goal, goalStyleProvider_->GetColorName(goal->ColorType()),
                                                    goalsAmountSize, goalsTypeSize);
            // The value follows the first size tag.
            const std::size_t at = whole.find("%>") + 2;
            // The head includes the tag's closing characters and the tail starts after the value:
            // with the value 35 at index 11, the head is 11 characters and the tail begins at 13.
            textHead_ = whole.substr(0, at);
            textTail_ = whole.substr(at + goal->GetValueText().size());
        }
        // Assigning and appending to a member reuses its storage, so repeated updates need not
        // allocate a new string.
        shownText_.assign(textHead_);
        shownText_ += goal->GetValueText();
        shownText_ += textTail_;
        text->AssignText(shownText_);
        text->SetColor(color);
    }
    if (Tools::Ui::ProgressBar* bar = progressBar.Get()) bar->MoveProgressTo(GoalProgress(*goal));
    if (Engine::Ui::Image* fill = fillImage.Get()) fill->SetColor(color);
}

void OnlyXToFinishView::Construct(std::shared_ptr<GoalController> goalController,
                                  std::shared_ptr<GoalStyleProvider> goalStyleProvider) {
    goalController_ = std::move(goalController);
    goalStyleProvider_ = std::move(goalStyleProvider);
}

void OnlyXToFinishView::Show() {
    // Without a controller or a goal, the label, bar and fill stay as they were.
    const Goal* goal = goalController_ ? goalController_->CurrentGoal().get() : nullptr;
    if (!goal) return;
    if (Engine::Ui::Text* l = label.Get()) l->SetText(FormatExplanation(text, std::to_string(PercentToFinish(*goal))));
    // Sets the bar directly, with no movement from 0 as in GoalView2.
    if (Tools::Ui::ProgressBar* bar = progressBar.Get()) bar->SetCurrentProgressTo(GoalProgress(*goal));
    if (Engine::Ui::Image* fill = fillImage.Get()) fill->SetColor(GoalUiColor(*goal, *goalStyleProvider_));
}

}  // namespace Veltro::Granulo
