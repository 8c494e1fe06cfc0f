#include "game/modes/beta/BetaProviders.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace Veltro::Granulo {

GravitySpeedCoefProviderBeta::GravitySpeedCoefProviderBeta(
    std::shared_ptr<BetaLevelBasedSettings> betaLevelBasedSettings,
    std::shared_ptr<Orvane::Utils::ICoroutineProvider> coroutineProvider)
    : betaLevelBasedSettings_(std::move(betaLevelBasedSettings)), coroutineProvider_(std::move(coroutineProvider)) {}

// Not stopped here: the ramp runs on the routine provider's object and ends with it, which at
// shutdown is gone before the containers (its handle would point at a destroyed component).
// The routine holds its own ramp state, so it never reads this object.
GravitySpeedCoefProviderBeta::~GravitySpeedCoefProviderBeta() = default;

void GravitySpeedCoefProviderBeta::Start() {
    Stop();
    state_->currentTime = 1.0f;
    routine_ = coroutineProvider_->StartCoroutine(Increase(state_, betaLevelBasedSettings_));
}

void GravitySpeedCoefProviderBeta::OnLevelEnding() { Stop(); }

void GravitySpeedCoefProviderBeta::Stop() {
    if (routine_) coroutineProvider_->StopCoroutine(routine_);
    routine_ = {};
}

Engine::Routine GravitySpeedCoefProviderBeta::Increase(std::shared_ptr<Ramp> ramp,
                                                       std::shared_ptr<const BetaLevelBasedSettings> settings) {
    for (;;) {
        // 0 seconds give an infinite t, which the clamp makes 1.
        const float t = std::clamp(ramp->currentTime / settings->increaseSecondsAmount, 0.0f, 1.0f);
        ramp->gravitySpeedCoef = settings->startGravityCoef + (settings->endGravityCoef - settings->startGravityCoef) * t;
        ramp->currentTime += Engine::Time::deltaTime();
        co_yield Engine::WaitForNextFrame{};
    }
}

}  // namespace Veltro::Granulo
