/*
 * Turns goal progress into at most one completion signal per started level. Initialize must run
 * first to hook LevelStarted; from there the checker arms itself, and firing or ending the level
 * disarms it.
 */
#pragma once
#include <memory>

#include "game/field/checkers/ILevelGoal.h"
#include "platform/di/Kernel.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {

// Fires LevelCompleting once when the goal mode's goal reaches its target.
class AlphaGoalsLevelCompletingChecker final : public Engine::Di::IInitializable {
public:
    AlphaGoalsLevelCompletingChecker(std::shared_ptr<Engine::SignalBus> signalBus,
                                     std::shared_ptr<const IGoalController> goalController);

    void Initialize() override;
    void OnLevelStarted();
    void TryFire();
    void OnLevelEnding();
    // Also true after OnLevelEnding, even if no signal was sent.
    bool WasFired() const { return wasFired_; }

private:
    void OnWasUpdated();

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<const IGoalController> goalController_;
    std::shared_ptr<ILevelGoal> goal_;
    bool wasFired_ = false;
    Engine::SignalSubscription levelStarted_;
    // Declared after goal_, so it is destroyed before the checker releases the goal it listens to.
    Tools::Event<>::Subscription goalUpdated_;
};

}  // namespace Veltro::Granulo
