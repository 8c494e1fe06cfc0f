#pragma once
#include "game/modes/beta/BetaProviders.h"
#include "game/modes/start/LevelStartPorts.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

// The endless mode's gravity ramp, started with each level.
class BetaGravityRamp final : public IGravityRamp {
public:
    using Inject = Engine::Di::Deps<GravitySpeedCoefProviderBeta>;
    explicit BetaGravityRamp(std::shared_ptr<GravitySpeedCoefProviderBeta> provider) : provider_(std::move(provider)) {}
    void Start() override { provider_->Start(); }

private:
    std::shared_ptr<GravitySpeedCoefProviderBeta> provider_;
};

// A tick manager for stopwatches made at run time, unless one is bound already.
void BindTickManager(Engine::Di::Container& container);

// Every mode: its play-time counter and landing feedback, as ending listeners.
void BindLevelTimeAndFeedbacks(Engine::Di::Container& container);

// Alpha and Beta: the revive controller (Alpha's also grants moves) as the Revive listener.
void BindAlphaRevive(Engine::Di::Container& container);
void BindBetaRevive(Engine::Di::Container& container);

// Beta's gravity ramp under IGravityRamp and as the GravityRamp listener.
void BindBetaGravityRamp(Engine::Di::Container& container);

// The ending step of Alpha and Beta under ILevelEndingCommand.
void BindAlphaEnding(Engine::Di::Container& container);
void BindBetaEnding(Engine::Di::Container& container);
// Gamma's, with the scene's drag-and-drop input (through its provider) as its input listener.
void BindGammaEnding(Engine::Di::Container& container);

}  // namespace Veltro::Granulo
