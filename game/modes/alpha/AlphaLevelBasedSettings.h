/*
 * Holds the tunable numbers of the goal mode and finds the region that a level number falls in.
 * Visit hands each field to a visitor under a string key, the base class's fields first, so the
 * same list serves whatever visitor is passed in. The values written beside the fields hold until
 * a visitor or other code changes them.
 */
#pragma once
#include <string_view>
#include <vector>

#include "game/modes/alpha/AlphaLevelData.h"
#include "game/modes/levels/GranuloLevelBasedSettings.h"
#include "game/modes/levels/RegionSettingsRange.h"

namespace Veltro::Granulo {

// The goal mode's levels, its level-range regions and the level generator's coefficients.
class AlphaLevelBasedSettings : public GranuloLevelBasedSettings<AlphaLevelData, AlphaModeData> {
public:
    static constexpr std::string_view TypeName = "AlphaLevelBasedSettings";

    // The region of a mode level number (1 for the first level).
    const RegionSettingsRange& GetRegionSettings(int level) const { return FindRegion(gravitySpeedCoefRanges, level); }

    // Searched by level number in GetRegionSettings. In spite of the name, an entry supplies more
    // than gravity: the mode's colour count comes from it too.
    std::vector<RegionSettingsRange> gravitySpeedCoefRanges;
    float deviation = 0.0f;
    float functionK = 0.33f;
    float functionPower = 0.5f;
    float functionStartPoint = 0.0f;
    int levelAmount = 300;
    int movesPerValue = 0;
    int gravitySpeedCoefPerValue = 0;
    int sandGrainsPerValue = 100;
    int pointsPerValue = 100;
    int linesPerValue = 5;
    int movesModulus = 5;
    int scoreModulus = 10;
    float movesFactor = 0.9f;
    float goalsCoef = 1.1f;

    // Fields are passed by reference, so a visitor can fill them as well as read them. A new field
    // must be added here, or visitors will not see it.
    template <class V>
    void Visit(V& v) {
        GranuloLevelBasedSettings::Visit(v);
        v("gravitySpeedCoefRanges", gravitySpeedCoefRanges);
        v("deviation", deviation);
        v("functionK", functionK);
        v("functionPower", functionPower);
        v("functionStartPoint", functionStartPoint);
        v("levelAmount", levelAmount);
        v("movesPerValue", movesPerValue);
        v("gravitySpeedCoefPerValue", gravitySpeedCoefPerValue);
        v("sandGrainsPerValue", sandGrainsPerValue);
        v("pointsPerValue", pointsPerValue);
        v("linesPerValue", linesPerValue);
        v("movesModulus", movesModulus);
        v("scoreModulus", scoreModulus);
        v("movesFactor", movesFactor);
        v("goalsCoef", goalsCoef);
    }
};

}  // namespace Veltro::Granulo
