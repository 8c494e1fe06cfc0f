/*
 * Names a mode's level save and finds a playable number for it by searching outwards from the
 * saved one.
 */
#include "game/flow/levels/LevelProvider.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Veltro::LevelBased {

std::string LevelSaveId(Modes::GameModeType type) { return "LevelSave" + Modes::ToString(type); }

int NearestBuildableLevel(int saved, const std::function<bool(int)>& build, const std::string& what, int searchLimit) {
    if (saved >= 1 && build(saved)) return saved;
    const auto found = [&](int n) {
        Engine::Log::Warning(what + ": the saved level " + std::to_string(saved) +
                             " has no level to play; starting level " + std::to_string(n) + " instead");
        return n;
    };
    // A saved number below 1 was never tried, so the search then begins with level 1 itself.
    const int start = std::max(saved, 1);
    if (start != saved && build(start)) return found(start);
    // From 5 the tries run 4, 6, 3, 7. The first success returns at once, so the level that build
    // made last is the one returned.
    for (int distance = 1; distance <= searchLimit; ++distance) {
        if (start - distance >= 1 && build(start - distance)) return found(start - distance);
        if (build(start + distance)) return found(start + distance);
    }
    throw std::invalid_argument(what + ": no level near the saved level " + std::to_string(saved) + " can be built");
}

}  // namespace Veltro::LevelBased
