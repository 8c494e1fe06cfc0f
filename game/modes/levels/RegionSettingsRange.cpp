/*
 * Picks the tuning range for a level number by a linear search in list order.
 */
#include "game/modes/levels/RegionSettingsRange.h"

#include <stdexcept>

namespace Veltro::Granulo {

const RegionSettingsRange& FindRegion(const std::vector<RegionSettingsRange>& ranges, int level) {
    if (ranges.empty()) throw std::invalid_argument("No level regions to look level " + std::to_string(level) + " up in");
    for (const RegionSettingsRange& range : ranges)
        if (range.startLevel <= level && level <= range.endLevel) return range;
    // With ranges 1-10 and 11-20, levels 25 and 0 both get 11-20.
    return ranges.back();
}

}  // namespace Veltro::Granulo
