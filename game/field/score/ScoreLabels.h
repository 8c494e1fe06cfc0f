#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/field/score/ScoreManager.h"
#include "platform/engine/Routine.h"
#include "platform/tweens/Ease.h"

namespace Veltro::Granulo {

// Where a label's text goes (a UI text element).
class ITextSink {
public:
    virtual ~ITextSink() = default;
    virtual void SetText(std::string_view text) = 0;
};

// A badge that shows, hides and scales.
class IBadgeSink {
public:
    virtual ~IBadgeSink() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetScale(float scale) = 0;
};

struct LabelTween {
    float duration = 0.3f;
    Engine::EaseType ease = Engine::EaseType::OutQuad;
};

// The running score: counts up after a cleared region, jumps on swiped rows.
// One routine made at Start runs every count, so counting makes nothing new.
class ScoreView : public Engine::Object {
public:
    ScoreView(std::shared_ptr<ScoreManager> scoreManager, Engine::RoutineRunner& routines,
              std::shared_ptr<ITextSink> score, LabelTween tweenSettings = {}, std::string text = "{0}");
    ~ScoreView() override;

    void Start();
    int Value() const { return value_; }

private:
    void OnWasUpdated(ScoreUpdateType type);
    void Show(int value);
    void StopTween();
    Engine::Routine ShowAfterFrames();
    void BeginCount(int from, int to);
    void ShowCount();
    Engine::Routine Count();

    std::shared_ptr<ScoreManager> scoreManager_;
    Engine::RoutineRunner& routines_;
    std::shared_ptr<ITextSink> score_;
    LabelTween tweenSettings_;
    std::string text_;
    std::string buffer_;  // the shown text, its storage reused
    int value_ = 0;
    int shownValue_ = 0;
    bool shown_ = false;
    // The count in progress: from, to, time so far and the frame it began in.
    bool counting_ = false;
    int from_ = 0;
    int to_ = 0;
    float elapsed_ = 0.0f;
    std::int64_t countFrame_ = 0;
    Engine::RoutineHandle counter_;
    Tools::Event<ScoreUpdateType>::Subscription updated_;
};

// The best score, written once at start.
class MaxScoreView {
public:
    MaxScoreView(std::shared_ptr<const ScoreSave> scoreSave, std::shared_ptr<ITextSink> label, std::string text = "{0}");
    void Start();

private:
    std::shared_ptr<const ScoreSave> scoreSave_;
    std::shared_ptr<ITextSink> label_;
    std::string text_;
};

// The "new best" badge: hidden until the level passes the best score. One
// routine made at Start plays every appearance.
class NewScoreImageLabel : public Engine::Object {
public:
    NewScoreImageLabel(std::shared_ptr<ScoreManager> scoreManager, Engine::RoutineRunner& routines,
                       std::shared_ptr<IBadgeSink> badge, LabelTween tweenSettings = {});
    ~NewScoreImageLabel() override;
    void Start();

private:
    void BeginAppear();
    Engine::Routine Appear();

    std::shared_ptr<ScoreManager> scoreManager_;
    Engine::RoutineRunner& routines_;
    std::shared_ptr<IBadgeSink> badge_;
    LabelTween tweenSettings_;
    bool appearing_ = false;
    float elapsed_ = 0.0f;
    std::int64_t appearFrame_ = 0;
    Engine::RoutineHandle appearance_;
    Tools::Event<>::Subscription reached_;
};

// The share of players the best score beats.
class TopPlayerScorePercentage {
public:
    TopPlayerScorePercentage(std::shared_ptr<const ScoreSettings> scoreSettings,
                             std::shared_ptr<const ScoreSave> scoreSave, std::shared_ptr<ITextSink> label,
                             std::string text = "{0}", int percentSize = 100);
    void Start();
    // The label text for a given best score.
    std::string Test(int score) const;

private:
    std::shared_ptr<const ScoreSettings> scoreSettings_;
    std::shared_ptr<const ScoreSave> scoreSave_;
    std::shared_ptr<ITextSink> label_;
    std::string text_;
    int percentSize_;
};

}  // namespace Veltro::Granulo
