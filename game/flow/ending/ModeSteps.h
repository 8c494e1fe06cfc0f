#pragma once
#include <memory>

#include "framework/utils/Provider.h"
#include "game/flow/modes/ModeCommands.h"
#include "platform/di/Container.h"

namespace Veltro::LevelBased {

// The mode scene's level parent as the exit step sees it (the level-area owner implements it).
class ILevelParentCleanUp {
public:
    virtual ~ILevelParentCleanUp() = default;
    // Removes the area it holds; completes at once when it holds none.
    virtual Engine::Task<void> TryCleanUp() = 0;
};

class EnterModeCommand final : public Modes::IEnterModeCommand {
public:
    Engine::Task<void> Execute() override;
};

// Cleans the level parent up, when the mode scene has one.
class ExitModeCommand final : public Modes::IExitModeCommand {
public:
    using Inject = Engine::Di::Deps<Orvane::Utils::IProvider<ILevelParentCleanUp>>;
    explicit ExitModeCommand(std::shared_ptr<Orvane::Utils::IProvider<ILevelParentCleanUp>> levelParent);
    Engine::Task<void> Execute() override;

private:
    std::shared_ptr<Orvane::Utils::IProvider<ILevelParentCleanUp>> levelParent_;
};

}  // namespace Veltro::LevelBased
