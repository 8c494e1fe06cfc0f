/*
 * Maps the separate level counters of the modes onto one total level and asks the schedule which
 * mode that total belongs to. Current and pending totals are computed alike; lookups use the
 * current one, while MoveToNext uses the pending one to decide on a switch.
 */
#include "game/flow/modes/ModesOrderController.h"

#include <map>

namespace Veltro::Modes {

ModesOrderController::ModesOrderController(std::shared_ptr<ScheduledModeSwitchingSettings> settings,
                                           std::shared_ptr<GameModesController> gameModesController)
    : settings_(std::move(settings)), gameModesController_(std::move(gameModesController)) {}

int ModesOrderController::GetTotalCurrentLevel() const {
    const auto& modes = gameModesController_->GameModes();
    int sum = 0;
    for (const auto& mode : modes) sum += mode->LevelProvider().CurrentLevelNumber();
    // Each mode counts from 1, so the surplus ones are removed: modes at 4, 3 and 1 give 8 - 3 + 1
    // = 6, and all modes at 1 give total level 1.
    return sum - static_cast<int>(modes.size()) + 1;
}

int ModesOrderController::GetTotalPendingLevel() const {
    const auto& modes = gameModesController_->GameModes();
    int sum = 0;
    for (const auto& mode : modes) sum += mode->LevelProvider().PendingLevelNumber();
    return sum - static_cast<int>(modes.size()) + 1;
}

GameModeType ModesOrderController::GetCurrentModeType() const {
    return settings_->GetModeTypeBy(GetTotalCurrentLevel());
}

int ModesOrderController::NextLevelWith(GameModeType type) const {
    return settings_->FindNextLevelNumberWith(type, GetTotalCurrentLevel());
}

int ModesOrderController::PreviousLevelWith(GameModeType type) const {
    return settings_->FindPreviousLevelNumberWith(type, GetTotalCurrentLevel());
}

Engine::Task<void> ModesOrderController::MoveToNext() {
    const GameModeType scheduled = settings_->GetModeTypeBy(GetTotalPendingLevel());
    // The comparison keeps ChangeModeTo from being called for the current mode, which it rejects
    // with an exception.
    if (scheduled != gameModesController_->CurrentModeType()) return gameModesController_->ChangeModeTo(scheduled);
    return Engine::CompletedTask();
}

void ModesOrderController::MoveToLevel(int levelNumber) {
    std::map<GameModeType, GameMode*> byType;
    for (const auto& mode : gameModesController_->GameModes()) {
        // On a duplicate type emplace keeps the first mode, the same one ModeOf would return.
        byType.emplace(mode->Type(), mode.get());
        mode->LevelSwitcher().MoveTo(1);
    }
    // Replays the schedule from the start, one step for the mode that owns each level before the
    // target. For level 4 it steps the modes of levels 1, 2 and 3; for level 1 or below it steps
    // none. A scheduled type without a mode makes at() throw.
    for (int i = 1; i < levelNumber; ++i) byType.at(settings_->GetModeTypeBy(i))->LevelSwitcher().MoveToNext();
    // Applied only after the whole replay, so a throw above leaves the pending levels unapplied.
    for (const auto& mode : gameModesController_->GameModes()) mode->LevelSwitcher().ApplyPendingLevel();
}

}  // namespace Veltro::Modes
