/*
 * Entering a mode needs no work here, while leaving it hands back the task of the level parent's
 * clean-up.
 */
#include "game/flow/ending/ModeSteps.h"

#include <utility>

namespace Veltro::LevelBased {

Engine::Task<void> EnterModeCommand::Execute() { return Engine::CompletedTask(); }

ExitModeCommand::ExitModeCommand(std::shared_ptr<Orvane::Utils::IProvider<ILevelParentCleanUp>> levelParent)
    : levelParent_(std::move(levelParent)) {}

Engine::Task<void> ExitModeCommand::Execute() {
    ILevelParentCleanUp* parent = levelParent_->Instance();
    // No parent means nothing to remove, so the step counts as done.
    if (!parent) return Engine::CompletedTask();
    return parent->TryCleanUp();
}

}  // namespace Veltro::LevelBased
