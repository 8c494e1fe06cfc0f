/*
 * Turns field events into points and keeps the level's total and the best score. Prepare has to
 * run again for each new field, since it swaps the subscriptions over to the provider's current
 * one. Completed lines and block steps both go through Add, which updates the total, then the best
 * score, and only then tells the listeners.
 */
#include "game/field/score/ScoreManager.h"

#include <cmath>

#include "platform/core/Math.h"

namespace Veltro::Granulo {

ScoreManager::ScoreManager(std::shared_ptr<FieldProvider> fieldProvider,
                           std::shared_ptr<const ScoreSettings> scoreSettings,
                           std::shared_ptr<const FieldUpdater> fieldUpdater, std::shared_ptr<ScoreSave> scoreSave)
    : fieldProvider_(std::move(fieldProvider)),
      scoreSettings_(std::move(scoreSettings)),
      fieldUpdater_(std::move(fieldUpdater)),
      scoreSave_(std::move(scoreSave)) {}

void ScoreManager::Prepare() {
    isNewMax_ = false;
    CurrentValue = 0;
    CurrentRealValue = 0.0f;
    lineSubscription_.Reset();
    stepSubscription_.Reset();
    // With no field the score is still reset, but nothing is listened to.
    if (const auto& field = fieldProvider_->Field) {
        lineSubscription_ =
            field->LineWasCompleted.Subscribe([this](int cells, int colorId) { OnLineWasCompleted(cells, colorId); });
        stepSubscription_ = field->BlockMovedOneStepDown.Subscribe([this] { OnBlockMovedOneStepDown(); });
    }
}

void ScoreManager::OnLineWasCompleted(int cells, int /*colorId*/) {
    Add(cells * scoreSettings_->scorePerCellWhenLineCompleting, ScoreUpdateType::Line);
}

void ScoreManager::OnBlockMovedOneStepDown() {
    if (fieldUpdater_->IsBlockSwipe) Add(scoreSettings_->scorePerBlockStepDuringSwipe, ScoreUpdateType::SwipeBlockStep);
}

void ScoreManager::Add(int points, ScoreUpdateType type) {
    const float module = scoreSettings_->scoreModule;
    // The fraction is kept between calls: with the default settings a swiped step adds 10 / 100 =
    // 0.1, so ten steps make a point. A divisor of zero or less adds nothing.
    CurrentRealValue += module > 0.0f ? static_cast<float>(points) / module : 0.0f;
    CurrentValue = Engine::Mathf::RoundToInt(CurrentRealValue);  // saturates past int
    // Handlers of the new-best event may destroy this manager; the token held here tells whether
    // WasUpdated may still be touched.
    const auto life = Life();
    TryUpdateMaxScore();
    if (life->alive) WasUpdated.Raise(type);
}

void ScoreManager::TryUpdateMaxScore() {
    if (scoreSave_->MaxScore >= CurrentValue) return;
    scoreSave_->MaxScore = CurrentValue;
    if (isNewMax_) return;
    // Set before raising, so the event comes once per level even if a handler leads back here. The
    // saved value still follows each further gain.
    isNewMax_ = true;
    WasNewMaxReached.Raise();
}

}  // namespace Veltro::Granulo
