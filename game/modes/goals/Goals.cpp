/*
 * Connects each kind of goal to the event that drives it. Line and grain goals add up cleared
 * regions, while a score goal mirrors the score manager; both raise WasUpdated after the value has
 * changed, so listeners read the new one.
 */
#include "game/modes/goals/Goals.h"

#include <algorithm>

namespace Veltro::Granulo {

namespace {

bool Counts(GoalColorType goalColor, int colorId) {
    return goalColor == GoalColorType::None || static_cast<int>(goalColor) == colorId;
}

}  // namespace

std::string Goal::GetValueText() const { return std::to_string(std::max(0, TargetValue() - CurrentValue())); }

void Goal::Add(int amount) {
    currentValue_ += amount;
    wasUpdated_.Raise();
}

void LinesGoal::Prepare() {
    // Listens to the field the provider holds at this moment, so the field must exist before
    // Prepare.
    lineCompleted_ = fieldProvider_->Field->LineWasCompleted.Subscribe([this](int, int colorId) {
        if (Counts(GoalData.goalColorType, colorId)) Add(1);
    });
}

void SandGrainsGoal::Prepare() {
    lineCompleted_ = fieldProvider_->Field->LineWasCompleted.Subscribe([this](int cells, int colorId) {
        if (Counts(GoalData.goalColorType, colorId)) Add(cells);
    });
}

void ScoreGoal::Prepare() {
    scoreUpdated_ = scoreManager_->WasUpdated.Subscribe([this](ScoreUpdateType) {
        // Assigned, not added, because the manager already holds the running total.
        SetCurrentValue(scoreManager_->CurrentValue);
        WasUpdated().Raise();
    });
}

std::string FormatExplanation(const std::string& explanation, const std::string& value) {
    std::string text = explanation;
    const auto at = text.find("{0}");
    // Text without the placeholder comes back unchanged.
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace Veltro::Granulo
