#pragma once
#include <span>
#include <vector>

#include "game/field/model/Cell.h"

namespace Veltro::Granulo {

// The turn points of a path of cells: the cells where the step direction
// changes (neither end is one).
class PathTurnsFinder {
public:
    // `turns` is cleared first.
    static void Find(std::span<const Cell* const> path, std::vector<const Cell*>& turns);
};

}  // namespace Veltro::Granulo
