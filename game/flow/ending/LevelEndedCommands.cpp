/*
 * Cleans up after a level has stopped, in a fixed order: switch to the pending level, give back
 * the field's cells, close the game window. Everything runs before Execute returns, so the task it
 * hands back is already complete.
 */
#include "game/flow/ending/LevelEndedCommands.h"

#include <utility>

#include "game/field/model/Field.h"
#include "game/flow/levels/Level.h"

namespace Veltro::LevelBased {

LevelEndedCommandGranulo::LevelEndedCommandGranulo(std::shared_ptr<ILevelSwitcher> levelSwitcher,
                                                   std::shared_ptr<Granulo::FieldProvider> fieldProvider,
                                                   std::shared_ptr<IGameWindowControl> gameWindow)
    : levelSwitcher_(std::move(levelSwitcher)),
      fieldProvider_(std::move(fieldProvider)),
      gameWindow_(std::move(gameWindow)) {}

Engine::Task<void> LevelEndedCommandGranulo::Execute() {
    // From here on the switcher has moved on, so code below must not expect it to still describe
    // the level that ended.
    levelSwitcher_->ApplyPendingLevel();
    // The field returns each cell once, so its later destruction gives none back twice.
    if (fieldProvider_->Field) fieldProvider_->Field->ReturnCellsIntoThePool();
    gameWindow_->TryClose();
    return Engine::CompletedTask();
}

}  // namespace Veltro::LevelBased
