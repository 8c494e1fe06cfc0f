#pragma once
#include <vector>

#include "game/field/model/Cell.h"
#include "tools/extensions/SimpleStack.h"

namespace Veltro::Granulo {

// Depth-first search of one-colour regions over the 8-connected neighbours,
// on a stack allocated up front.
class DeepSearchPathFinder {
public:
    static constexpr int DefaultCapacity = 13000;

    explicit DeepSearchPathFinder(int capacity = DefaultCapacity);

    // Grows the stack so that a search over this many cells cannot overrun it.
    void EnsureCapacity(int cellCount);
    int Capacity() const { return static_cast<int>(sequenceStack.Array.size()); }

    // Whether the region of start reaches a cell whose right neighbour is a wall.
    // Flags every cell it reaches as checked.
    bool TryFindWinCombination(Cell& start);
    // Marks the region of start completed; returns its number of cells.
    int SelectWinCombination(Cell& start);
    // Clears the checked flag of every cell flagged by the searches since the last clear.
    void ClearChecked();

private:
    Tools::SimpleStack<Cell*> sequenceStack;
    // Every cell a search flagged, each once until ClearChecked.
    std::vector<Cell*> checked_;
};

}  // namespace Veltro::Granulo
