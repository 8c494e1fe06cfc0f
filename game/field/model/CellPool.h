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
    // A cell in the constructor state: one set aside earlier, else from a spare chunk.
    Cell* New();
    // A cell nobody holds any more, for New to hand out again.
    void SetAside(Cell* cell);
    // Makes sure New can hand out `cells` more cells without allocating.
    void EnsureAvailable(int cells);
    int CellCount() const { return cellCount_; }

private:
    Cell* FromChunk();

    static constexpr int SpareChunkSize = 1024;
    std::vector<std::unique_ptr<Cell[]>> chunks_;
    int firstChunkSize_ = 0;
    int spareLeft_ = 0;
    int cellCount_ = 0;
    Cell* setAside_ = nullptr;  // linked through downNeighbour
    int setAsideCount_ = 0;
};

// A free list over the arena. Get never fails; a cell returned to a full
// pool is dropped from the pool, and the arena hands it out again once the
// pool runs empty, so the arena stops growing.
class CellPool {
public:
    explicit CellPool(int maximumRetained);
    CellPool(const CellPool&) = delete;
    CellPool& operator=(const CellPool&) = delete;

    Cell* Get();
    // Resets the cell and keeps it for reuse; each cell is returned once.
    void Return(Cell* cell);
    // Makes sure `cells` more cells can be got without allocating.
    void EnsureAvailable(int cells);

    // A list for a block's cells with room for `capacity`, kept with its storage
    // between blocks; give it back when the block goes.
    std::vector<Cell*> TakeList(std::size_t capacity);
    void GiveList(std::vector<Cell*> list);

    int MaximumRetained() const { return static_cast<int>(items_.size()); }
    // Index of the top free cell, -1 when none.
    int CurrentItemIndex() const { return currentItemIndex_; }
    const CellArena& Arena() const { return arena_; }

private:
    CellArena arena_;
    std::vector<Cell*> items_;
    int currentItemIndex_ = -1;
    std::vector<std::vector<Cell*>> lists_;
};

}  // namespace Veltro::Granulo
