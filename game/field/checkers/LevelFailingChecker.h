/*
 * Reports a field overflow as a level failure, at most once per arming. Initialize hooks
 * LevelStarted, and each start subscribes to the field the provider holds at that time.
 */
#pragma once
#include <memory>

#include "game/field/model/Field.h"
#include "platform/di/Kernel.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {

// Fires LevelFailing once when a block overflows the field; a revive re-arms it.
class LevelFailingChecker final : public Engine::Di::IInitializable {
public:
    LevelFailingChecker(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<FieldProvider> fieldProvider);

    void Initialize() override;
    void OnLevelStarted();
    void Revive();
    // The subscription stays in place; the latch alone makes later overflows ignored.
    void OnLevelEnding() { wasFired_ = true; }
    bool WasFired() const { return wasFired_; }

private:
    void OnRunOutOfSpaceForBlock();

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<FieldProvider> fieldProvider_;
    bool wasFired_ = false;
    Engine::SignalSubscription levelStarted_;
    Tools::Event<Block&>::Subscription overflow_;
};

}  // namespace Veltro::Granulo
