/*
 * Answers from the current mode's type first, and otherwise from the pending level number of each
 * mode.
 */
#include "game/modes/composition/HasPlayedBothModesProvider.h"

#include "game/flow/modes/GameModesController.h"

namespace Veltro::Granulo {

bool HasPlayedBothModesProvider::PlayedBoth() const {
    const auto& current = gameModesController_->CurrentMode();
    if (current && current->Type() == Modes::GameModeType::Beta) return true;
    // Pending numbers 3, 2, 2 give true, while 3, 2, 1 give false; an empty mode list also gives
    // true.
    for (const auto& mode : gameModesController_->GameModes())
        if (mode->LevelProvider().PendingLevelNumber() <= 1) return false;
    return true;
}

}  // namespace Veltro::Granulo
