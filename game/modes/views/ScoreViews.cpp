/*
 * Builds and starts a presenter for each score label that the window has set. Injection gathers
 * the services with TryResolve, so an absent one is null, and Start creates just the presenters
 * whose label and services are both there. Each presenter writes through a sink wrapped around its
 * label or badge.
 */
#include "game/modes/views/ScoreViews.h"

#include "game/field/score/ScoreLabels.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/score/ScoreSave.h"
#include "game/field/score/ScoreSettings.h"
#include "game/field/score/ScoreSinks.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

// Constructor and destructor are defined here because the unique_ptr members need the complete
// presenter types, which the header only forward declares.
ScoreLabelsView::ScoreLabelsView() = default;
ScoreLabelsView::~ScoreLabelsView() = default;

void ScoreLabelsView::InjectFrom(Engine::Di::Container& container) {
    scoreManager_ = container.TryResolve<ScoreManager>();
    scoreSave_ = container.TryResolve<ScoreSave>();
    scoreSettings_ = container.TryResolve<ScoreSettings>();
    routines_ = container.TryResolve<Engine::RoutineRunner>();
    // The score manager and the routine runner are required; the save and the settings may be
    // missing.
    if (!scoreManager_ || !routines_) gameObject().SetActive(false);
}

void ScoreLabelsView::Start() {
    if (!scoreManager_ || !routines_) return;
    if (scoreLabel) {
        score_ = std::make_unique<ScoreView>(scoreManager_, *routines_, std::make_shared<UiTextSink>(scoreLabel));
        score_->Start();
    }
    if (newBestBadge) {
        newBest_ = std::make_unique<NewScoreImageLabel>(scoreManager_, *routines_, std::make_shared<UiBadgeSink>(newBestBadge));
        newBest_->Start();
    }
    // Without a save the running score and the badge still work; the two labels below both read
    // from it.
    if (!scoreSave_) return;
    if (bestLabel) {
        best_ = std::make_unique<MaxScoreView>(scoreSave_, std::make_shared<UiTextSink>(bestLabel), bestText);
        best_->Start();
    }
    if (topPercentLabel && scoreSettings_) {
        topPercent_ = std::make_unique<TopPlayerScorePercentage>(
            scoreSettings_, scoreSave_, std::make_shared<UiTextSink>(topPercentLabel), topPercentText, topPercentSize);
        topPercent_->Start();
    }
}

void ScoreLabelsView::OnDestroy() {
    // These two were handed *routines_, so they go when the component is destroyed; the other two
    // stay until the destructor.
    score_.reset();
    newBest_.reset();
}

}  // namespace Veltro::Granulo
