/*
 * Drives the score labels and the new-best badge through sinks. Events from the score manager only
 * set up a count or an appearance; a routine made once in Start then advances it by frame time.
 * The set-up shows the first step at once, the routine skips that same frame, and the last step
 * writes the exact end value. The best score and the share of players are read from the save once,
 * at Start.
 */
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

ScoreView::~ScoreView() {
    StopTween();
    // The counting routine uses this object's members, so it must not run on after them.
    if (counter_) routines_.Stop(counter_);
}

void ScoreView::Start() {
    updated_ = scoreManager_->WasUpdated.Subscribe([this](ScoreUpdateType type) { OnWasUpdated(type); });
    routines_.Start(*this, ShowAfterFrames());
    // Two counting routines would both add the frame time, and counts would run twice as fast.
    if (counter_) routines_.Stop(counter_);
    counter_ = routines_.Start(*this, Count());
}

// The score is read after the four waits, so the label shows the value of that moment, not the one
// at Start.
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
    // Starts from the number on display, not from the old target: if a count to 20 has reached 12
    // and the score becomes 30, the new count runs from 12 to 30.
    BeginCount(value_, scoreManager_->CurrentValue);
}

// The first value now; the count goes on from the next frame.
void ScoreView::BeginCount(int from, int to) {
    // Written as a negation so that a NaN duration also jumps to the end. Past this point the
    // duration is above zero, which the division in ShowCount relies on.
    if (!(tweenSettings_.duration > 0.0f)) {
        Show(to);
        return;
    }
    from_ = from;
    to_ = to;
    elapsed_ = 0.0f;
    countFrame_ = Engine::Time::frameCount();
    counting_ = true;
    ShowCount();
}

// Halfway through an OutQuad count from 10 to 20 the eased share is 0.75, so 17.5 is rounded and
// 18 is shown.
void ScoreView::ShowCount() {
    const float t = Engine::Ease::Evaluate(tweenSettings_.ease, elapsed_ / tweenSettings_.duration);
    Show(Engine::Mathf::RoundToInt(static_cast<float>(from_) + static_cast<float>(to_ - from_) * t));
}

Engine::Routine ScoreView::Count() {
    for (;;) {
        co_yield Engine::WaitForNextFrame{};
        // The first value was already shown in the frame the count began; adding that frame's time
        // as well would move the count on too early.
        if (!counting_ || Engine::Time::frameCount() == countFrame_) continue;
        elapsed_ += Engine::Time::deltaTime();
        if (elapsed_ < tweenSettings_.duration) {
            ShowCount();
            continue;
        }
        counting_ = false;
        // Writes the target itself, so the end does not depend on the easing or on rounding. The
        // routine stays alive and waits for the next count.
        Show(to_);
    }
}

void ScoreView::Show(int value) {
    // Kept up to date even when the text stays the same, because the next count starts from it.
    value_ = value;
    // Without the shown flag a first value of 0 would match the initial shownValue_ and never be
    // written.
    if (shown_ && value == shownValue_) return;  // the text would not change
    shown_ = true;
    shownValue_ = value;
    ScoreFormat::FillInto(buffer_, text_, {ScoreFormat::RunningScore(value)});
    score_->SetText(buffer_);
}

void ScoreView::StopTween() { counting_ = false; }

MaxScoreView::MaxScoreView(std::shared_ptr<const ScoreSave> scoreSave, std::shared_ptr<ITextSink> label,
                           std::string text)
    : scoreSave_(std::move(scoreSave)), label_(std::move(label)), text_(std::move(text)) {}

// Grouped does not pad, so a best score of 7 reads "7" here, while the running score reads "007".
void MaxScoreView::Start() { label_->SetText(ScoreFormat::Fill(text_, {ScoreFormat::Grouped(scoreSave_->MaxScore)})); }

NewScoreImageLabel::NewScoreImageLabel(std::shared_ptr<ScoreManager> scoreManager, Engine::RoutineRunner& routines,
                                       std::shared_ptr<IBadgeSink> badge, LabelTween tweenSettings)
    : scoreManager_(std::move(scoreManager)), routines_(routines), badge_(std::move(badge)), tweenSettings_(tweenSettings) {}

NewScoreImageLabel::~NewScoreImageLabel() {
    if (appearance_) routines_.Stop(appearance_);
}

void NewScoreImageLabel::Start() {
    // Hidden before subscribing, so only a new best reached after Start brings the badge up.
    badge_->SetVisible(false);
    appearing_ = false;
    if (appearance_) routines_.Stop(appearance_);
    appearance_ = routines_.Start(*this, Appear());
    reached_ = scoreManager_->WasNewMaxReached.Subscribe([this] {
        badge_->SetVisible(true);
        BeginAppear();
    });
}

// The first scale now; the rest from the next frame.
void NewScoreImageLabel::BeginAppear() {
    // Cleared first, so that with no duration the routine stays idle and leaves the full scale
    // alone.
    appearing_ = false;
    if (!(tweenSettings_.duration > 0.0f)) {
        badge_->SetScale(1.0f);
        return;
    }
    elapsed_ = 0.0f;
    appearFrame_ = Engine::Time::frameCount();
    appearing_ = true;
    // Sets the starting scale in the same frame the badge becomes visible, so it does not flash at
    // its previous size.
    badge_->SetScale(Engine::Ease::Evaluate(tweenSettings_.ease, 0.0f));
}

Engine::Routine NewScoreImageLabel::Appear() {
    for (;;) {
        co_yield Engine::WaitForNextFrame{};
        if (!appearing_ || Engine::Time::frameCount() == appearFrame_) continue;
        const float duration = tweenSettings_.duration;
        elapsed_ += Engine::Time::deltaTime();
        if (elapsed_ < duration) {
            badge_->SetScale(Engine::Ease::Evaluate(tweenSettings_.ease, elapsed_ / duration));
            continue;
        }
        appearing_ = false;
        badge_->SetScale(1.0f);
    }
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

// Works in two fills: the share goes into a size tag first, and that whole piece then replaces the
// placeholder of the label text. With mean 50 and deviation 10, a score of 60 reads 84%.
std::string TopPlayerScorePercentage::Test(int score) const {
    const double percent =
        ScoreFormat::TopPlayerPercent(static_cast<float>(score), scoreSettings_->mean, scoreSettings_->std);
    const std::string inner = ScoreFormat::Fill("<size={0}>{1}%</size>",
                                                {std::to_string(percentSize_), ScoreFormat::TopPercentText(percent)});
    return ScoreFormat::Fill(text_, {inner});
}

}  // namespace Veltro::Granulo
