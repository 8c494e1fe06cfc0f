#pragma once
#include <vector>

namespace Veltro::Granulo {

// Tuning of a range of level numbers (both ends included).
struct RegionSettingsRange {
    int startLevel = 0;
    int endLevel = 0;
    float gravityCoef = 1.0f;
    int colorAmounts = 4;
    float movesCoef = 1.0f;

    template <class V>
    void Visit(V& v) {
        v("startLevel", startLevel);
        v("endLevel", endLevel);
        v("gravityCoef", gravityCoef);
        v("colorAmounts", colorAmounts);
        v("movesCoef", movesCoef);
    }
};

// The first range holding the level, else the last range of the list.
// Throws std::invalid_argument when there are no ranges.
const RegionSettingsRange& FindRegion(const std::vector<RegionSettingsRange>& ranges, int level);

}  // namespace Veltro::Granulo
