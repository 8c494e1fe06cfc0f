#include "game/field/model/CellPool.h"

namespace Veltro::Granulo {

CellArena::CellArena(int firstChunk) : firstChunkSize_(firstChunk > 0 ? firstChunk : 0) {
    chunks_.push_back(std::make_unique<Cell[]>(static_cast<std::size_t>(firstChunkSize_)));
    cellCount_ = firstChunkSize_;
}

Cell* CellArena::New() {
    if (spareLeft_ == 0) {
        chunks_.push_back(std::make_unique<Cell[]>(SpareChunkSize));
        spareLeft_ = SpareChunkSize;
    }
    Cell* cell = &chunks_.back()[static_cast<std::size_t>(SpareChunkSize - spareLeft_)];
    --spareLeft_;
    ++cellCount_;
    return cell;
}

CellPool::CellPool(int maximumRetained) : arena_(maximumRetained) {
    const int n = arena_.FirstChunkSize();
    items_.resize(static_cast<std::size_t>(n));
    // The top of the pool is the arena's first cell, so a fresh field takes
    // its cells in address order.
    Cell* first = arena_.FirstChunk();
    for (int i = 0; i < n; ++i) items_[static_cast<std::size_t>(i)] = first + (n - 1 - i);
    currentItemIndex_ = n - 1;
}

Cell* CellPool::Get() {
    if (currentItemIndex_ < 0) return arena_.New();
    return items_[static_cast<std::size_t>(currentItemIndex_--)];
}

void CellPool::Return(Cell* cell) {
    if (currentItemIndex_ >= MaximumRetained() - 1) return;
    cell->Reset();
    items_[static_cast<std::size_t>(++currentItemIndex_)] = cell;
}

}  // namespace Veltro::Granulo
