/*
 * Answers which mode owns a total level, counted from 1, by indexing two flat lists: the tutorial
 * list is used once and the main list repeats. SetupOrderLists builds both from the sets, so edits
 * to the sets have no effect on lookups until it runs again.
 */
#include "game/flow/modes/ScheduledModeSwitchingSettings.h"

#include <algorithm>
#include <stdexcept>

namespace Veltro::Modes {

namespace {
std::vector<GameModeType> Expand(const std::vector<ModeSwitchingSet>& sets) {
    std::vector<GameModeType> order;
    // A negative amount would turn into a huge size in the cast, so it counts as zero levels.
    for (const ModeSwitchingSet& set : sets) order.insert(order.end(), static_cast<std::size_t>(std::max(0, set.levelsAmount)), set.gameModeType);
    return order;
}
}  // namespace

GameModeType ScheduledModeSwitchingSettings::GetModeTypeBy(int n) const {
    const int tut = static_cast<int>(tutorialModesOrder.size());
    // For n = 0 the index becomes a huge unsigned value and at() throws std::out_of_range.
    if (n - 1 < tut) return tutorialModesOrder.at(static_cast<std::size_t>(n - 1));
    if (mainModesOrder.empty()) throw std::out_of_range("The mode schedule has no main part");
    const int main = static_cast<int>(mainModesOrder.size());
    // With 3 tutorial and 4 main entries, level 9 gives (9 - 1 - 3) % 4 = 1, the second main
    // entry.
    return mainModesOrder[static_cast<std::size_t>((n - 1 - tut) % main)];
}

int ScheduledModeSwitchingSettings::FindNextLevelNumberWith(GameModeType type, int current) const {
    for (int i = 1; i <= Window(); ++i)
        if (GetModeTypeBy(current + i) == type) return current + i;
    return -1;
}

int ScheduledModeSwitchingSettings::FindPreviousLevelNumberWith(GameModeType type, int current) const {
    // Starts at the current level itself and stops above 0, since GetModeTypeBy throws for level
    // 0.
    for (int i = 0; i < Window() && current - i > 0; ++i)
        if (GetModeTypeBy(current - i) == type) return current - i;
    return -1;
}

void ScheduledModeSwitchingSettings::SetupOrderLists() {
    tutorialModesOrder = Expand(tutorialsSwitchingSets);
    mainModesOrder = Expand(mainSwitchingSets);
}

}  // namespace Veltro::Modes
