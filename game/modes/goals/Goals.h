#pragma once
#include <memory>
#include <string>

#include "game/field/checkers/ILevelGoal.h"
#include "game/field/model/Field.h"
#include "game/field/score/ScoreManager.h"
#include "game/modes/levels/GoalData.h"
#include "platform/di/Container.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

// A level goal: counts towards TargetValue from Prepare until Unsubscribe.
class Goal : public ILevelGoal {
public:
    int CurrentValue() const override { return currentValue_; }
    void SetCurrentValue(int value) { currentValue_ = value; }
    bool IsCompleted() const { return CurrentValue() >= TargetValue(); }
    Tools::Event<>& WasUpdated() override { return wasUpdated_; }

    // The goal word with a {0} placeholder before it.
    virtual std::string Explanation() const = 0;
    virtual void Prepare() = 0;
    virtual void Unsubscribe() = 0;
    // What is left, never below 0.
    std::string GetValueText() const;
    // The goal's colour set (0 for none); score goals have none.
    virtual int ColorType() const { return 0; }

protected:
    void Add(int amount);

private:
    int currentValue_ = 0;
    Tools::Event<> wasUpdated_;
};

template <class T>
class GoalOf : public Goal {
public:
    T GoalData;
};

// Counts the regions of the goal colour that a field clears (any colour for None).
class LinesGoal final : public GoalOf<LinesGoalData> {
public:
    using Inject = Engine::Di::Deps<FieldProvider>;
    explicit LinesGoal(std::shared_ptr<FieldProvider> fieldProvider) : fieldProvider_(std::move(fieldProvider)) {}

    std::string Explanation() const override { return "{0}lines"; }
    int TargetValue() const override { return GoalData.linesAmount; }
    int ColorType() const override { return static_cast<int>(GoalData.goalColorType); }
    void Prepare() override;
    void Unsubscribe() override { lineCompleted_ = {}; }

private:
    std::shared_ptr<FieldProvider> fieldProvider_;
    Tools::Event<int, int>::Subscription lineCompleted_;
};

// Counts the grains of the cleared regions of the goal colour.
class SandGrainsGoal final : public GoalOf<SandGrainsGoalData> {
public:
    using Inject = Engine::Di::Deps<FieldProvider>;
    explicit SandGrainsGoal(std::shared_ptr<FieldProvider> fieldProvider) : fieldProvider_(std::move(fieldProvider)) {}

    std::string Explanation() const override { return "{0}sands"; }
    int TargetValue() const override { return GoalData.sandGrainsAmount; }
    int ColorType() const override { return static_cast<int>(GoalData.goalColorType); }
    void Prepare() override;
    void Unsubscribe() override { lineCompleted_ = {}; }

private:
    std::shared_ptr<FieldProvider> fieldProvider_;
    Tools::Event<int, int>::Subscription lineCompleted_;
};

// Follows the level's score.
class ScoreGoal final : public GoalOf<ScoreGoalData> {
public:
    using Inject = Engine::Di::Deps<ScoreManager>;
    explicit ScoreGoal(std::shared_ptr<ScoreManager> scoreManager) : scoreManager_(std::move(scoreManager)) {}

    std::string Explanation() const override { return "{0}points"; }
    int TargetValue() const override { return GoalData.scorePointsAmount; }
    void Prepare() override;
    void Unsubscribe() override { scoreUpdated_ = {}; }

private:
    std::shared_ptr<ScoreManager> scoreManager_;
    Tools::Event<ScoreUpdateType>::Subscription scoreUpdated_;
};

// Fills the {0} of a goal's explanation.
std::string FormatExplanation(const std::string& explanation, const std::string& value);

}  // namespace Veltro::Granulo
