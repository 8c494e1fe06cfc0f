#pragma once
#include <memory>

#include "game/flow/ending/LevelSteps.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {
struct FieldProvider;
}

namespace Veltro::LevelBased {

class ILevelSwitcher;

// Leaves a stopped level: the pending level becomes current, the field's cells go back
// to the pool and the game window closes. Completes at once.
class LevelEndedCommandGranulo : public ILevelEndedCommand {
public:
    using Inject = Engine::Di::Deps<ILevelSwitcher, Granulo::FieldProvider, IGameWindowControl>;
    LevelEndedCommandGranulo(std::shared_ptr<ILevelSwitcher> levelSwitcher,
                             std::shared_ptr<Granulo::FieldProvider> fieldProvider,
                             std::shared_ptr<IGameWindowControl> gameWindow);

    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<ILevelSwitcher> levelSwitcher_;
    std::shared_ptr<Granulo::FieldProvider> fieldProvider_;
    std::shared_ptr<IGameWindowControl> gameWindow_;
};

class LevelEndedCommandAlpha final : public LevelEndedCommandGranulo {
public:
    using LevelEndedCommandGranulo::LevelEndedCommandGranulo;
};
class LevelEndedCommandBeta final : public LevelEndedCommandGranulo {
public:
    using LevelEndedCommandGranulo::LevelEndedCommandGranulo;
};
class LevelEndedCommandGamma final : public LevelEndedCommandGranulo {
public:
    using LevelEndedCommandGranulo::LevelEndedCommandGranulo;
};

}  // namespace Veltro::LevelBased
