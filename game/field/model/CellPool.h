#pragma once
#include <memory>
#include <vector>

#include "game/field/model/Cell.h"

namespace Veltro::Granulo {

// Owns every cell for the life of the pool, in chunks that never move.
class CellArena {
public:
    explicit CellArena(int firstChunk);
    CellArena(const CellArena&) = delete;
    CellArena& operator=(const CellArena&) = delete;

    // The cells of the first chunk, contiguous.
    Cell* FirstChunk() const { return chunks_.front().get(); }
    int FirstChunkSize() const { return firstChunkSize_; }
    // A cell in the constructor state, from a spare chunk.
    Cell* New();
    int CellCount() const { return cellCount_; }

private:
    static constexpr int SpareChunkSize = 1024;
    std::vector<std::unique_ptr<Cell[]>> chunks_;
    int firstChunkSize_ = 0;
    int spareLeft_ = 0;
    int cellCount_ = 0;
};

// A free list over the arena. Get never fails; a cell returned to a full
// pool stays in the arena unused.
class CellPool {
public:
    explicit CellPool(int maximumRetained);
    CellPool(const CellPool&) = delete;
    CellPool& operator=(const CellPool&) = delete;

    Cell* Get();
    // Resets the cell and keeps it for reuse; each cell is returned once.
    void Return(Cell* cell);

    int MaximumRetained() const { return static_cast<int>(items_.size()); }
    // Index of the top free cell, -1 when none.
    int CurrentItemIndex() const { return currentItemIndex_; }
    const CellArena& Arena() const { return arena_; }

private:
    CellArena arena_;
    std::vector<Cell*> items_;
    int currentItemIndex_ = -1;
};

}  // namespace Veltro::Granulo
