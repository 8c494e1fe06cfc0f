#pragma once
#include <memory>

#include "framework/executable/Executable.h"
#include "framework/utils/Provider.h"
#include "game/flow/ending/LevelSteps.h"
#include "game/modes/start/LevelStartPorts.h"
#include "platform/di/Container.h"
#include "platform/tasks/Cancellation.h"

namespace Orvane::Input {
class IInputProvider;
}

namespace Veltro::Granulo {

class ISplash;

// Puts a prepared level on stage and hands it to the player after the reading steps and
// the countdown. `withFirstBlock` and `withExplanation` tell the modes apart.
class LevelStartedCommandGranulo : public Orvane::Executable::Command {
public:
    using Inject = Engine::Di::Deps<LevelBased::IGameWindowControl, Orvane::Input::IInputProvider, ILevelStartField,
                                    Orvane::Utils::IProvider<ISplash>, ILevelStartScreens>;
    LevelStartedCommandGranulo(std::shared_ptr<LevelBased::IGameWindowControl> gameWindow,
                               std::shared_ptr<Orvane::Input::IInputProvider> input,
                               std::shared_ptr<ILevelStartField> field,
                               std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splash,
                               std::shared_ptr<ILevelStartScreens> screens);
    Engine::Task<void> Execute() override;

protected:
    virtual Engine::Task<bool> ShowExplanation();
    virtual bool WithFirstBlock() const { return true; }
    Engine::Task<void> Run();

    std::shared_ptr<ILevelStartScreens> screens_;
    Engine::CancellationSource life_;

private:
    std::shared_ptr<LevelBased::IGameWindowControl> gameWindow_;
    std::shared_ptr<Orvane::Input::IInputProvider> input_;
    std::shared_ptr<ILevelStartField> field_;
    std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splash_;
};

// The goal explanation first; home there stops the start.
class LevelStartedCommandAlpha final : public LevelStartedCommandGranulo {
public:
    using LevelStartedCommandGranulo::LevelStartedCommandGranulo;

protected:
    Engine::Task<bool> ShowExplanation() override;
};

// An interstitial before, the gravity ramp after.
class LevelStartedCommandBeta final : public LevelStartedCommandGranulo {
public:
    using Inject = Engine::Di::Deps<LevelBased::IGameWindowControl, Orvane::Input::IInputProvider, ILevelStartField,
                                    Orvane::Utils::IProvider<ISplash>, ILevelStartScreens, IGravityRamp>;
    LevelStartedCommandBeta(std::shared_ptr<LevelBased::IGameWindowControl> gameWindow,
                            std::shared_ptr<Orvane::Input::IInputProvider> input,
                            std::shared_ptr<ILevelStartField> field,
                            std::shared_ptr<Orvane::Utils::IProvider<ISplash>> splash,
                            std::shared_ptr<ILevelStartScreens> screens, std::shared_ptr<IGravityRamp> gravityRamp);
    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<IGravityRamp> gravityRamp_;
};

// The shaped-field mode: no block is put on the field, block input stays off until play.
class LevelStartedCommandGamma final : public LevelStartedCommandGranulo {
public:
    using LevelStartedCommandGranulo::LevelStartedCommandGranulo;

protected:
    bool WithFirstBlock() const override { return false; }
};

}  // namespace Veltro::Granulo
