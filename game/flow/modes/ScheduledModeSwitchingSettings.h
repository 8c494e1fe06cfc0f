#pragma once
#include <string_view>
#include <vector>

#include "game/flow/core/GameModeType.h"

namespace Veltro::Modes {

// levelsAmount consecutive total levels of one mode.
struct ModeSwitchingSet {
    GameModeType gameModeType = GameModeType::Alpha;
    int levelsAmount = 3;

    template <class V>
    void Visit(V& v) {
        v("gameModeType", gameModeType);
        v("levelsAmount", levelsAmount);
    }
};

// Which mode each total level belongs to: the tutorial part once, then the main part
// forever. Run time reads only the expanded lists.
class ScheduledModeSwitchingSettings {
public:
    static constexpr std::string_view TypeName = "ScheduledModeSwitchingSettings";

    std::vector<ModeSwitchingSet> tutorialsSwitchingSets;
    std::vector<ModeSwitchingSet> mainSwitchingSets;
    std::vector<GameModeType> tutorialModesOrder;
    std::vector<GameModeType> mainModesOrder;

    GameModeType GetModeTypeBy(int levelNumber) const;
    // The first later total level of that mode within one whole schedule; -1 if none.
    int FindNextLevelNumberWith(GameModeType type, int currentLevelNumber) const;
    // The level itself or the nearest earlier one of that mode, above 0; -1 if none.
    int FindPreviousLevelNumberWith(GameModeType type, int currentLevelNumber) const;
    // Rebuilds the expanded lists from the sets (an authoring step).
    void SetupOrderLists();

    template <class V>
    void Visit(V& v) {
        v("tutorialsSwitchingSets", tutorialsSwitchingSets);
        v("mainSwitchingSets", mainSwitchingSets);
        v("tutorialModesOrder", tutorialModesOrder);
        v("mainModesOrder", mainModesOrder);
    }

private:
    int Window() const { return static_cast<int>(tutorialModesOrder.size() + mainModesOrder.size()); }
};

}  // namespace Veltro::Modes
