#pragma once
#include <memory>

#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ScheduledModeSwitchingSettings.h"

namespace Veltro::Modes {

// The total level over all modes and the scheduled mode for it.
class ModesOrderController {
public:
    using Inject = Engine::Di::Deps<ScheduledModeSwitchingSettings, GameModesController>;
    ModesOrderController(std::shared_ptr<ScheduledModeSwitchingSettings> settings,
                         std::shared_ptr<GameModesController> gameModesController);

    // Sum of the modes' current level numbers, minus the number of modes, plus one.
    int GetTotalCurrentLevel() const;
    int GetTotalPendingLevel() const;
    GameModeType GetCurrentModeType() const;
    int NextLevelWith(GameModeType type) const;
    int PreviousLevelWith(GameModeType type) const;
    // Switches to the mode scheduled for the total pending level when it is another one.
    Engine::Task<void> MoveToNext();
    // Resets every mode so that the total level becomes levelNumber.
    void MoveToLevel(int levelNumber);

private:
    std::shared_ptr<ScheduledModeSwitchingSettings> settings_;
    std::shared_ptr<GameModesController> gameModesController_;
};

}  // namespace Veltro::Modes
