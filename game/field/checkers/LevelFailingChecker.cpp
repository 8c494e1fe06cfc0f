/*
 * Listens for a block running out of space on the current field and signals the failure. Level
 * start and revive share one arming path, which clears the latch and subscribes anew.
 */
#include "game/field/checkers/LevelFailingChecker.h"

#include "game/field/checkers/LevelSignals.h"

namespace Veltro::Granulo {

LevelFailingChecker::LevelFailingChecker(std::shared_ptr<Engine::SignalBus> signalBus,
                                         std::shared_ptr<FieldProvider> fieldProvider)
    : signalBus_(std::move(signalBus)), fieldProvider_(std::move(fieldProvider)) {}

void LevelFailingChecker::Initialize() {
    levelStarted_ = signalBus_->Subscribe<LevelStarted>([this] { OnLevelStarted(); });
}

void LevelFailingChecker::OnLevelStarted() {
    wasFired_ = false;
    overflow_.Reset();
    if (const auto& field = fieldProvider_->Field)
        overflow_ = field->RunOutOfSpaceForBlock.Subscribe([this](Block&) { OnRunOutOfSpaceForBlock(); });
}

void LevelFailingChecker::Revive() {
    // Does nothing while the checker is still armed.
    if (wasFired_) OnLevelStarted();
}

void LevelFailingChecker::OnRunOutOfSpaceForBlock() {
    if (wasFired_) return;
    // Latch and subscription are settled before firing, because a revive during the signal arms
    // both again; doing this afterwards would undo the revive.
    wasFired_ = true;
    overflow_.Reset();
    // The failing command starts inside the landing; it may revive or drop this checker.
    const std::shared_ptr<Engine::SignalBus> bus = signalBus_;
    bus->Fire(LevelFailing{});
}

}  // namespace Veltro::Granulo
