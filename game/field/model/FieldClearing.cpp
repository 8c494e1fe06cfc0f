/*
 * Passes items beside completed cells to the mode's controller, empties the whole grid, and counts
 * in-grid neighbours; the item pass needs the completed flags, so it must run before they are
 * cleared.
 */
#include <algorithm>
#include <vector>

#include "game/field/model/Constants.h"
#include "game/field/model/Field.h"

namespace Veltro::Granulo {

void Field::ClearAllItems() {
    IFieldItemsDestroyer* controller = ItemsControllerProvider ? ItemsControllerProvider->ItemsDestroyer() : nullptr;
    if (!controller) return;
    std::vector<Item*> items;
    for (const Cell* cell : cells_) {
        if (!cell->isCompleted) continue;
        for (int d = 0; d < 8; ++d) {
            // Links that leave the grid lead to the shared wall cell, so edge cells need no bounds
            // check.
            const Cell& n = *cell->Neighbour(d);
            // An item seen from several cells is listed once.
            if (n.doesContainItem && n.item && std::find(items.begin(), items.end(), n.item) == items.end()) {
                items.push_back(n.item);
            }
        }
    }
    if (!items.empty()) controller->DestroyItems(items);
}

void Field::MakeAllCellsEmpty() {
    for (Cell* cell : cells_) {
        cell->isWall = false;
        cell->doesContainItem = false;
        cell->item = nullptr;
        cell->isCompleted = false;
        cell->lineColoringAnimationValue = 0.0f;
        cell->lineBeforeDisappearingAnimationValue = 0.0f;
        cell->lineDisappearingAnimationValue = 0.0f;
        cell->landAnimationValue = 0.0f;
        cell->SetEmpty();
    }
    // Matches the flags cleared above; CheckIfHasCompletingAnimation skips its scan at zero.
    completedCells_ = 0;
}

int Field::SideNeighboursCount(int x, int y) const {
    int count = 0;
    // In a 2 x 2 grid, (0, 0) gives 2.
    for (const Engine::Vector2Int d : Constants::Directions2d) count += IsInBounds(x + d.x, y + d.y) ? 1 : 0;
    return count;
}

}  // namespace Veltro::Granulo
