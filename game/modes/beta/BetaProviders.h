#pragma once
#include <memory>

#include "framework/utils/CoroutineProvider.h"
#include "game/field/spawners/IColorsAmountProvider.h"
#include "game/field/update/IGravitySpeedCoefProvider.h"
#include "game/modes/beta/BetaLevelData.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The endless mode's colour count, read from its settings at every access.
class ColorsAmountProviderBeta final : public IColorsAmountProvider {
public:
    using Contracts = std::tuple<IColorsAmountProvider>;
    using Inject = Engine::Di::Deps<BetaLevelBasedSettings>;
    explicit ColorsAmountProviderBeta(std::shared_ptr<BetaLevelBasedSettings> betaLevelBasedSettings)
        : betaLevelBasedSettings_(std::move(betaLevelBasedSettings)) {}

    int ColorsAmount() const override { return betaLevelBasedSettings_->colorsAmount; }

private:
    std::shared_ptr<BetaLevelBasedSettings> betaLevelBasedSettings_;
};

// Gravity that rises from startGravityCoef to endGravityCoef over increaseSecondsAmount
// seconds of game time, stepped every frame from Start to OnLevelEnding.
class GravitySpeedCoefProviderBeta final : public IGravitySpeedCoefProvider {
public:
    using Contracts = std::tuple<IGravitySpeedCoefProvider>;
    using Inject = Engine::Di::Deps<BetaLevelBasedSettings, Orvane::Utils::ICoroutineProvider>;
    GravitySpeedCoefProviderBeta(std::shared_ptr<BetaLevelBasedSettings> betaLevelBasedSettings,
                                 std::shared_ptr<Orvane::Utils::ICoroutineProvider> coroutineProvider);
    ~GravitySpeedCoefProviderBeta() override;
    GravitySpeedCoefProviderBeta(const GravitySpeedCoefProviderBeta&) = delete;
    GravitySpeedCoefProviderBeta& operator=(const GravitySpeedCoefProviderBeta&) = delete;

    // A fresh ramp from one second in; a running one is replaced.
    void Start();
    void OnLevelEnding();

    float GravitySpeedCoef() const override { return state_->gravitySpeedCoef; }
    void SetGravitySpeedCoef(float coef) { state_->gravitySpeedCoef = coef; }
    float CurrentTime() const { return state_->currentTime; }

private:
    struct Ramp {
        float gravitySpeedCoef = 0.0f;
        float currentTime = 0.0f;
    };
    static Engine::Routine Increase(std::shared_ptr<Ramp> ramp, std::shared_ptr<const BetaLevelBasedSettings> settings);
    void Stop();

    std::shared_ptr<BetaLevelBasedSettings> betaLevelBasedSettings_;
    std::shared_ptr<Orvane::Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<Ramp> state_ = std::make_shared<Ramp>();
    Engine::RoutineHandle routine_;
};

}  // namespace Veltro::Granulo
