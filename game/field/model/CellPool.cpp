/*
 * Hands out cells from a stack of free pointers and falls back on the arena when that stack is
 * empty. Returned cells go back on the stack, or to the arena's linked list when the stack is
 * full. Cell memory is freed only with the arena, so pointers stay valid while the pool lives.
 * Blocks' pointer lists are recycled separately.
 */
#include "game/field/model/CellPool.h"

#include <memory>

namespace Veltro::Granulo {

namespace {
constexpr std::size_t ListsKept = 16;
}  // namespace

CellArena::CellArena(int firstChunk) : firstChunkSize_(firstChunk > 0 ? firstChunk : 0) {
    chunks_.push_back(std::make_unique<Cell[]>(static_cast<std::size_t>(firstChunkSize_)));
    cellCount_ = firstChunkSize_;
}

Cell* CellArena::New() {
    // The link must be read before the cell is destroyed. Rebuilding it in place restores the
    // constructor state, so SetAside needs no reset.
    if (Cell* cell = setAside_) {
        setAside_ = cell->downNeighbour;
        --setAsideCount_;
        std::destroy_at(cell);
        std::construct_at(cell);
        return cell;
    }
    return FromChunk();
}

Cell* CellArena::FromChunk() {
    if (spareLeft_ == 0) {
        chunks_.push_back(std::make_unique<Cell[]>(SpareChunkSize));
        spareLeft_ = SpareChunkSize;
    }
    // Spares are taken in address order from the last chunk: 1024 left gives index 0, 1023 left
    // gives index 1. A new chunk is added only once the last is used up.
    Cell* cell = &chunks_.back()[static_cast<std::size_t>(SpareChunkSize - spareLeft_)];
    --spareLeft_;
    ++cellCount_;
    return cell;
}

void CellArena::SetAside(Cell* cell) {
    cell->downNeighbour = setAside_;
    setAside_ = cell;
    ++setAsideCount_;
}

// With 10 set aside, 100 spare and 500 wanted, 490 cells are moved to the list: the 100 spares,
// then 390 from a new chunk, leaving 634 spare.
void CellArena::EnsureAvailable(int cells) {
    if (setAsideCount_ + spareLeft_ >= cells) return;
    while (setAsideCount_ < cells) SetAside(FromChunk());
}

CellPool::CellPool(int maximumRetained) : arena_(maximumRetained) {
    const int n = arena_.FirstChunkSize();
    items_.resize(static_cast<std::size_t>(n));
    // The top of the pool is the arena's first cell, so a fresh field takes
    // its cells in address order.
    Cell* first = arena_.FirstChunk();
    for (int i = 0; i < n; ++i) items_[static_cast<std::size_t>(i)] = first + (n - 1 - i);
    currentItemIndex_ = n - 1;
    lists_.reserve(ListsKept);
}

Cell* CellPool::Get() {
    if (currentItemIndex_ < 0) return arena_.New();
    return items_[static_cast<std::size_t>(currentItemIndex_--)];
}

std::vector<Cell*> CellPool::TakeList(std::size_t capacity) {
    std::vector<Cell*> list;
    if (!lists_.empty()) {
        list = std::move(lists_.back());
        lists_.pop_back();
        // Drops the old pointers but keeps the storage, so the reserve below allocates only if the
        // capacity is too small.
        list.clear();
    }
    list.reserve(capacity);
    return list;
}

void CellPool::GiveList(std::vector<Cell*> list) {
    if (lists_.size() < ListsKept && list.capacity() > 0) lists_.push_back(std::move(list));
}

// The top index plus one is the number of free cells: index 9 with 25 wanted asks the arena for
// 15. A result of zero or less does nothing there.
void CellPool::EnsureAvailable(int cells) { arena_.EnsureAvailable(cells - (currentItemIndex_ + 1)); }

void CellPool::Return(Cell* cell) {
    // True when every slot is taken, and also for a pool of size 0, where -1 >= -1 sends each
    // returned cell to the arena.
    if (currentItemIndex_ >= MaximumRetained() - 1) {
        arena_.SetAside(cell);
        return;
    }
    cell->Reset();
    items_[static_cast<std::size_t>(++currentItemIndex_)] = cell;
}

}  // namespace Veltro::Granulo
