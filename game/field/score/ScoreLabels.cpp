#include "game/field/score/ScoreLabels.h"

#include "game/field/score/ScoreFormat.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace Veltro::Granulo {

ScoreView::ScoreView(std::shared_ptr<ScoreManager> scoreManager, Engine::RoutineRunner& routines,
                     std::shared_ptr<ITextSink> score, LabelTween tweenSettings, std::string text)
    : scoreManager_(std::move(scoreManager)),
      routines_(routines),
      score_(std::move(score)),
      tweenSettings_(tweenSettings),
      text_(std::move(text)) {}

ScoreView::~ScoreView() { StopTween(); }

void ScoreView::Start() {
    updated_ = scoreManager_->WasUpdated.Subscribe([this](ScoreUpdateType type) { OnWasUpdated(type); });
    routines_.Start(*this, ShowAfterFrames());
}

Engine::Routine ScoreView::ShowAfterFrames() {
    for (int i = 0; i < 4; ++i) co_yield Engine::WaitForNextFrame{};
    Show(scoreManager_->CurrentValue);
}

void ScoreView::OnWasUpdated(ScoreUpdateType type) {
    StopTween();
    if (type == ScoreUpdateType::SwipeBlockStep) {
        Show(scoreManager_->CurrentValue);
        return;
    }
    tween_ = routines_.Start(*this, Count(value_, scoreManager_->CurrentValue));
}

Engine::Routine ScoreView::Count(int from, int to) {
    const float duration = tweenSettings_.duration;
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Engine::Time::deltaTime()) {
        const float t = Engine::Ease::Evaluate(tweenSettings_.ease, elapsed / duration);
        Show(Engine::Mathf::RoundToInt(static_cast<float>(from) + static_cast<float>(to - from) * t));
        co_yield Engine::WaitForNextFrame{};
    }
    tween_ = {};
    Show(to);
}

void ScoreView::Show(int value) {
    value_ = value;
    if (shown_ && value == shownValue_) return;  // the text would not change
    shown_ = true;
    shownValue_ = value;
    ScoreFormat::FillInto(buffer_, text_, {ScoreFormat::RunningScore(value)});
    score_->SetText(buffer_);
}

void ScoreView::StopTween() {
    if (tween_) routines_.Stop(tween_);
    tween_ = {};
}

MaxScoreView::MaxScoreView(std::shared_ptr<const ScoreSave> scoreSave, std::shared_ptr<ITextSink> label,
                           std::string text)
    : scoreSave_(std::move(scoreSave)), label_(std::move(label)), text_(std::move(text)) {}

void MaxScoreView::Start() { label_->SetText(ScoreFormat::Fill(text_, {ScoreFormat::Grouped(scoreSave_->MaxScore)})); }

NewScoreImageLabel::NewScoreImageLabel(std::shared_ptr<ScoreManager> scoreManager, Engine::RoutineRunner& routines,
                                       std::shared_ptr<IBadgeSink> badge, LabelTween tweenSettings)
    : scoreManager_(std::move(scoreManager)), routines_(routines), badge_(std::move(badge)), tweenSettings_(tweenSettings) {}

NewScoreImageLabel::~NewScoreImageLabel() {
    if (tween_) routines_.Stop(tween_);
}

void NewScoreImageLabel::Start() {
    badge_->SetVisible(false);
    reached_ = scoreManager_->WasNewMaxReached.Subscribe([this] {
        if (tween_) routines_.Stop(tween_);
        badge_->SetVisible(true);
        tween_ = routines_.Start(*this, Appear());
    });
}

Engine::Routine NewScoreImageLabel::Appear() {
    const float duration = tweenSettings_.duration;
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Engine::Time::deltaTime()) {
        badge_->SetScale(Engine::Ease::Evaluate(tweenSettings_.ease, elapsed / duration));
        co_yield Engine::WaitForNextFrame{};
    }
    tween_ = {};
    badge_->SetScale(1.0f);
}

TopPlayerScorePercentage::TopPlayerScorePercentage(std::shared_ptr<const ScoreSettings> scoreSettings,
                                                   std::shared_ptr<const ScoreSave> scoreSave,
                                                   std::shared_ptr<ITextSink> label, std::string text, int percentSize)
    : scoreSettings_(std::move(scoreSettings)),
      scoreSave_(std::move(scoreSave)),
      label_(std::move(label)),
      text_(std::move(text)),
      percentSize_(percentSize) {}

void TopPlayerScorePercentage::Start() { label_->SetText(Test(scoreSave_->MaxScore)); }

std::string TopPlayerScorePercentage::Test(int score) const {
    const double percent =
        ScoreFormat::TopPlayerPercent(static_cast<float>(score), scoreSettings_->mean, scoreSettings_->std);
    const std::string inner = ScoreFormat::Fill("<size={0}>{1}%</size>",
                                                {std::to_string(percentSize_), ScoreFormat::TopPercentText(percent)});
    return ScoreFormat::Fill(text_, {inner});
}

}  // namespace Veltro::Granulo
