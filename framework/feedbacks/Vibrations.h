/*
 * Gates haptic presets behind the player's vibration switch. The implementation keeps no copy of
 * the switch but reads and writes the shared record on each call, so a change made to the record
 * elsewhere takes effect at the next Impact.
 */
#pragma once
#include <memory>
#include <tuple>

#include "framework/feedbacks/FeedbackSaves.h"
#include "platform/di/Container.h"
#include "platform/haptics/HapticPreset.h"

namespace Orvane::Feedbacks {

class IVibrations {
public:
    virtual ~IVibrations() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Plays the preset while vibration is on.
    virtual void Impact(Engine::HapticPreset preset) = 0;
};

class Vibrations final : public IVibrations {
public:
    using Contracts = std::tuple<IVibrations>;
    using Inject = Engine::Di::Deps<VibrationSaveable, Engine::IHaptics>;

    Vibrations(std::shared_ptr<VibrationSaveable> record, std::shared_ptr<Engine::IHaptics> haptics)
        : record_(std::move(record)), haptics_(std::move(haptics)) {}

    bool Enabled() const override { return record_->VibrationsEnabled; }
    // Switching off only blocks later presets; the haptics device is not called here.
    void SetEnabled(bool enabled) override { record_->VibrationsEnabled = enabled; }
    void Impact(Engine::HapticPreset preset) override {
        if (record_->VibrationsEnabled) haptics_->Play(preset);
    }

private:
    std::shared_ptr<VibrationSaveable> record_;
    std::shared_ptr<Engine::IHaptics> haptics_;
};

}  // namespace Orvane::Feedbacks
