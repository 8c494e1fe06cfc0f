/*
 * Watches the current goal and signals completion when its value reaches the target. Each
 * LevelStarted picks up the goal afresh and clears the wasFired_ latch, which otherwise blocks
 * further signals.
 */
#include "game/field/checkers/AlphaGoalsLevelCompletingChecker.h"

#include "game/field/checkers/LevelSignals.h"

namespace Veltro::Granulo {

AlphaGoalsLevelCompletingChecker::AlphaGoalsLevelCompletingChecker(
    std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<const IGoalController> goalController)
    : signalBus_(std::move(signalBus)), goalController_(std::move(goalController)) {}

void AlphaGoalsLevelCompletingChecker::Initialize() {
    levelStarted_ = signalBus_->Subscribe<LevelStarted>([this] { OnLevelStarted(); });
}

void AlphaGoalsLevelCompletingChecker::OnLevelStarted() {
    wasFired_ = false;
    // The old goal's subscription goes before goal_ is replaced; with no new goal the checker
    // stays unsubscribed.
    goalUpdated_.Reset();
    goal_ = goalController_->Goal();
    if (goal_) goalUpdated_ = goal_->WasUpdated().Subscribe([this] { OnWasUpdated(); });
}

void AlphaGoalsLevelCompletingChecker::OnWasUpdated() {
    if (goal_ && goal_->CurrentValue() >= goal_->TargetValue()) TryFire();
}

void AlphaGoalsLevelCompletingChecker::TryFire() {
    if (wasFired_) return;
    // Latched before firing, so a goal update raised during the signal cannot fire a second one.
    wasFired_ = true;
    goalUpdated_.Reset();
    // The completing command starts inside the goal update; touch nothing after it.
    const std::shared_ptr<Engine::SignalBus> bus = signalBus_;
    bus->Fire(LevelCompleting{});
}

void AlphaGoalsLevelCompletingChecker::OnLevelEnding() {
    goalUpdated_.Reset();
    // Setting the latch also blocks direct TryFire calls until the next level starts.
    wasFired_ = true;
}

}  // namespace Veltro::Granulo
