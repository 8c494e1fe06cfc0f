/*
 * Turns the current level's goal description into a live goal that counts progress. Prepare copies
 * the description, scales the copy by the remote factor, and lets the factory create and start the
 * matching goal. Scaling has to come first, because the goal takes its own copy of the
 * description. OnLevelEnding stops the counting but keeps the goal, so its result can still be
 * read.
 */
#include "game/modes/goals/GoalController.h"

#include <stdexcept>

#include "game/meta/config/RemoteConfigs.h"
#include "platform/core/Math.h"
#include "tools/extensions/ObjectExtension.h"

namespace Veltro::Granulo {

namespace {

template <class G, class D>
std::shared_ptr<Goal> Make(Engine::Di::Container& container, const D& data) {
    std::shared_ptr<G> goal = container.Instantiate<G>();
    goal->GoalData = data;
    // Prepare subscribes the goal to its events, so the description must be in place by then: the
    // handlers and TargetValue read it.
    goal->Prepare();
    return goal;
}

}  // namespace

std::shared_ptr<Goal> GoalFactory::CreateGoalFrom(const GoalData* goalData) {
    // A null description fails all three casts and ends in the exception, just like an unknown
    // kind.
    if (auto* lines = dynamic_cast<const LinesGoalData*>(goalData)) return Make<LinesGoal>(diContainer_, *lines);
    if (auto* grains = dynamic_cast<const SandGrainsGoalData*>(goalData)) return Make<SandGrainsGoal>(diContainer_, *grains);
    if (auto* score = dynamic_cast<const ScoreGoalData*>(goalData)) return Make<ScoreGoal>(diContainer_, *score);
    throw std::invalid_argument("The level has no goal to create");
}

float RemoteGoalFactorProvider::GoalFactor() const {
    // The null check covers the time before the configuration arrives; a goal prepared then keeps
    // factor 1, since the factor is read once per Prepare.
    return GoalFactorConfig::Config ? GoalFactorConfig::Config->factor : 1.0f;
}

GoalController::GoalController(std::shared_ptr<GoalFactory> goalFactory,
                               std::shared_ptr<IAlphaLevelProvider> alphaLevelProvider,
                               std::shared_ptr<AlphaLevelBasedSettings> alphaLevelBasedSettings,
                               std::shared_ptr<IGoalFactorProvider> goalFactorProvider)
    : goalFactory_(std::move(goalFactory)),
      alphaLevelProvider_(std::move(alphaLevelProvider)),
      alphaLevelBasedSettings_(std::move(alphaLevelBasedSettings)),
      goalFactorProvider_(std::move(goalFactorProvider)) {}

void GoalController::Prepare() {
    // A copy, so that scaling never touches the stored level.
    GoalDataValue copy = Tools::ObjectExtension::DeepCopy(alphaLevelProvider_->CurrentLevel()->LevelData().modeData.goalData);
    // Without a goal in the level, Get() is null: this call does nothing and the next one throws,
    // leaving the previous goal_ in place.
    ChangeGoals(copy.Get(), goalFactorProvider_->GoalFactor());
    goal_ = goalFactory_->CreateGoalFrom(copy.Get());
}

void GoalController::ChangeGoals(GoalData* goalData, float goalsCoef) const {
    if (auto* lines = dynamic_cast<LinesGoalData*>(goalData)) {
        // For 5 lines, a factor of 1.5 gives 7.5 and so 8, while 0.5 gives 2.5 and so 2.
        lines->linesAmount = Engine::Mathf::RoundToInt(static_cast<float>(lines->linesAmount) * goalsCoef);
    } else if (auto* grains = dynamic_cast<SandGrainsGoalData*>(goalData)) {
        grains->sandGrainsAmount = Engine::Mathf::RoundToInt(static_cast<float>(grains->sandGrainsAmount) * goalsCoef);
    } else if (auto* score = dynamic_cast<ScoreGoalData*>(goalData)) {
        const int modulus = alphaLevelBasedSettings_->scoreModulus;
        // Rounds the number of whole steps, then multiplies back. With a modulus of 50, 1000
        // points at 1.33 make 26.6 steps, so 27 and a target of 1350. The modulus is a divisor and
        // must not be 0. Even a factor of 1 moves a target that is not a multiple.
        score->scorePointsAmount = modulus * Engine::Mathf::RoundToInt(static_cast<float>(score->scorePointsAmount) * goalsCoef /
                                                                       static_cast<float>(modulus));
    }
}

void GoalController::OnLevelEnding() {
    if (goal_) goal_->Unsubscribe();
}

}  // namespace Veltro::Granulo
