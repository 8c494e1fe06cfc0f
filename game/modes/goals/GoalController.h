#pragma once
#include <memory>

#include "game/field/checkers/ILevelGoal.h"
#include "game/modes/alpha/AlphaLevelBasedSettings.h"
#include "game/modes/goals/Goals.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// Builds a goal of the description's kind with its dependencies from the mode container.
class GoalFactory {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Container>;
    explicit GoalFactory(Engine::Di::Container& diContainer) : diContainer_(diContainer) {}

    // Prepared (counting). Throws std::invalid_argument without a known description.
    std::shared_ptr<Goal> CreateGoalFrom(const GoalData* goalData);

private:
    Engine::Di::Container& diContainer_;
};

// The factor the goal targets are scaled by.
class IGoalFactorProvider {
public:
    virtual ~IGoalFactorProvider() = default;
    virtual float GoalFactor() const = 0;
};

// GoalFactorConfig of the remote configuration, read at each call; 1 until it is loaded.
class RemoteGoalFactorProvider final : public IGoalFactorProvider {
public:
    using Contracts = std::tuple<IGoalFactorProvider>;
    float GoalFactor() const override;
};

// The current Alpha level's goal, scaled from a copy of the level's description.
class GoalController final : public IGoalController {
public:
    using Contracts = std::tuple<IGoalController>;
    using Inject = Engine::Di::Deps<GoalFactory, IAlphaLevelProvider, AlphaLevelBasedSettings, IGoalFactorProvider>;
    GoalController(std::shared_ptr<GoalFactory> goalFactory, std::shared_ptr<IAlphaLevelProvider> alphaLevelProvider,
                   std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings,
                   std::shared_ptr<IGoalFactorProvider> goalFactorProvider);

    void Prepare();
    // Scales the description in place (rounding halves to even); score targets stay multiples of scoreModulus.
    void ChangeGoals(GoalData* goalData, float goalsCoef) const;
    // The goal stops counting; it stays readable until the next Prepare.
    void OnLevelEnding();

    std::shared_ptr<ILevelGoal> Goal() const override { return goal_; }
    const std::shared_ptr<Granulo::Goal>& CurrentGoal() const { return goal_; }

private:
    std::shared_ptr<GoalFactory> goalFactory_;
    std::shared_ptr<IAlphaLevelProvider> alphaLevelProvider_;
    std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings_;
    std::shared_ptr<IGoalFactorProvider> goalFactorProvider_;
    std::shared_ptr<Granulo::Goal> goal_;
};

}  // namespace Veltro::Granulo
