/*
 * Runs the like/dislike survey. On waking, the view picks a random thank-you phrase, hides the
 * completion panel and records Skip, which a press then overwrites with Like or Dislike through
 * the controller. The controller writes into the shared saveable record and schedules a save. A
 * press also swaps the panels by fading one out and then the other in, and adds a coin to the
 * wallet. The injected services must be in place before Awake, which uses them without a null
 * check.
 */
#include "game/meta/analytics/LevelSurvey.h"

#include "framework/currencies/Money.h"
#include "framework/wallet/IWallet.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

void LevelSurveyController::SetNewAnswer(LevelSurveyAnswerType answer) {
    lastSurveySaveable_->record.LastAnswer = answer;
    saveScheduler_->ScheduleSave();
}

std::vector<std::string> LevelSurveyView::DefaultFinalPhrases() {
    return {"Your opinion is valued",     "Your feedback matters",      "Your opinion counts",
            "Your opinion is helpful",    "Your honesty is appreciated", "Thanks for being honest",
            "Thanks for your feedback",   "Thanks for feedback",        "Honesty is appreciated",
            "Grateful for your feedback", "Feedback makes a difference"};
}

void LevelSurveyView::Construct(std::shared_ptr<ITotalLevel> modesOrderController,
                                std::shared_ptr<LevelSurveyController> levelSurveyController,
                                std::shared_ptr<Orvane::Wallet::IWallet> wallet) {
    modesOrderController_ = std::move(modesOrderController);
    levelSurveyController_ = std::move(levelSurveyController);
    wallet_ = std::move(wallet);
}

void LevelSurveyView::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

void LevelSurveyView::Awake() {
    // At total level 1 the survey hides its object, but the rest of Awake still runs, so Skip is
    // recorded there too.
    if (modesOrderController_->GetTotalCurrentLevel() == 1) gameObject().SetActive(false);
    // The size serves as an exclusive upper bound: 11 phrases give indexes 0 to 10. With an empty
    // list the label keeps its own text.
    if (auto* label = finalPhrase.Get(); label && !finalPhrases.empty())
        label->SetText(finalPhrases[Engine::Random::Range(0, static_cast<int>(finalPhrases.size()))]);
    if (auto* panel = completeSurveyPanel.Get()) panel->SetAlpha(0.0f);
    if (auto* button = likeButton.Get()) like_ = button->onClick.Subscribe([this] { OnPressedLike(); });
    if (auto* button = dislikeButton.Get()) dislike_ = button->onClick.Subscribe([this] { OnPressedDislike(); });
    // Overwrites the previous answer at once, so a survey left without a press reads as Skip and
    // not as an older Like.
    levelSurveyController_->SetNewAnswer(LevelSurveyAnswerType::Skip);
}

void LevelSurveyView::OnPressedLike() {
    levelSurveyController_->SetNewAnswer(LevelSurveyAnswerType::Like);
    OnPressed();
}

void LevelSurveyView::OnPressedDislike() {
    levelSurveyController_->SetNewAnswer(LevelSurveyAnswerType::Dislike);
    OnPressed();
}

void LevelSurveyView::OnPressed() {
    SwitchPanels();
    wallet_->Add(Orvane::Currencies::Money("Coin", 1), "Survey");
}

void LevelSurveyView::SwitchPanels() {
    auto* from = surveyPanel.Get();
    if (!from) return;
    // A copy of the reference, not of this view, goes into the completion callback, which looks
    // the panel up again once the first fade has ended.
    Engine::ObjectRef<Engine::Ui::CanvasGroup> to = completeSurveyPanel;
    Engine::Tweens::Fade([from] { return from->alpha(); }, [from](float a) { from->SetAlpha(a); }, 0.0f, animationTime)
        .SetTarget(*from)
        .OnComplete([to, time = animationTime] {
            if (auto* panel = to.Get())
                Engine::Tweens::Fade([panel] { return panel->alpha(); }, [panel](float a) { panel->SetAlpha(a); }, 1.0f, time)
                    .SetTarget(*panel);
        });
}

}  // namespace Veltro::Granulo
