#include "game/field/model/Field.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/field/model/CellPool.h"
#include "game/field/model/Constants.h"

namespace Veltro::Granulo {

Field::Field(const FieldParameters& parameters, CellPool& pool, std::shared_ptr<DeepSearchPathFinder> finder)
    : heightY(parameters.heightY),
      widthX(parameters.widthX),
      fieldParameters(parameters),
      pool_(&pool),
      finder_(finder ? std::move(finder) : std::make_shared<DeepSearchPathFinder>()) {
    wallCell_.MakeSharedWall();
    finder_->EnsureCapacity(heightY * widthX);
    cells_.resize(static_cast<std::size_t>(heightY * widthX));
    rowFlags_.assign(static_cast<std::size_t>(heightY + 3), 0);
    sandQuiet_.assign(static_cast<std::size_t>(heightY), 0);
    worldPositions_.resize(cells_.size());
    for (int y = 0; y < heightY; ++y) {
        for (int x = 0; x < widthX; ++x) {
            Cell* cell = pool.Get();
            cell->isEmpty = true;
            cell->colorId = Cell::EmptyColorId;
            cell->colorViewId = -1;
            SetCell(cell, x, y);
        }
    }
    UpdateAllCellNeighbours();
    // Room for the blocks that fall into the field, the current and the next one, so
    // that spawning never grows the pool's memory.
    const int blockCells = 16 * parameters.blockSize * parameters.blockSize;
    pool.EnsureAvailable(2 * blockCells);
}

Field::~Field() { ReturnCellsIntoThePool(); }

void Field::ReturnCellsIntoThePool() {
    if (cellsReturned_) return;
    cellsReturned_ = true;
    finder_->ClearChecked();  // it lists cells of this field only
    // Last cell first, so that the next field takes them in address order again.
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) pool_->Return(*it);
}

void Field::SetCell(Cell* cell, int x, int y) {
    cells_[static_cast<std::size_t>(x + widthX * y)] = cell;
    cell->index = {x, y};
    cell->rowFlags = rowFlags_.data() + 1 + y;
}

void Field::UpdateAllCellNeighbours() {
    for (Cell* cell : cells_) {
        const int x = cell->index.x, y = cell->index.y;
        for (int d = 0; d < 8; ++d) {
            const Engine::Vector2Int dir = Constants::Directions2d9X9[static_cast<std::size_t>(d)];
            const int nx = x + dir.x, ny = y + dir.y;
            cell->Neighbour(d) = IsInBounds(nx, ny) ? CellsMatrix(ny, nx) : &wallCell_;
        }
    }
}

int Field::PixelIndex(const Cell& cell, int k) const {
    const int w = viewWidthX();
    const int px = cell.index.x * 8;
    const int top = viewHeightY() - cell.index.y * 8 - 1;
    const int r = k / 8, c = k % 8;
    return (px + c) + w * (top - r);
}

namespace {

static_assert(sizeof(bool) == 1 && offsetof(Cell, isWall) == offsetof(Cell, isEmpty) + 1 &&
                  offsetof(Cell, doesContainItem) == offsetof(Cell, isEmpty) + 2 &&
                  offsetof(Cell, isEmpty) + sizeof(std::uint32_t) <= sizeof(Cell),
              "the three kind flags are adjacent bytes");

// isEmpty, isWall and doesContainItem read as one word: zero for a grain.
inline std::uint32_t KindBits(const Cell& n) {
    constexpr std::uint32_t mask = std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;
    std::uint32_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(&n) + offsetof(Cell, isEmpty), sizeof w);
    return w & mask;
}

// A grain of a colour other than c.
inline bool BlocksColor(const Cell& n, int c) { return (KindBits(n) == 0) & (n.colorId != c); }

// The grain of s moves into t. The neighbourhoods of source and target are
// marked once as their union: s and its eight neighbours, plus the cells
// around t that lie outside it (Dir: 0 down, -1 down-left, +1 down-right).
template <int Dir>
inline void MoveGrain(Cell& s, Cell& t, int& completed) {
    t.colorId = s.colorId;
    t.isEmpty = false;
    t.colorShiftIndex = s.colorShiftIndex;
    t.isCompleted = s.isCompleted;
    t.lineColoringAnimationValue = s.lineColoringAnimationValue;
    t.lineBeforeDisappearingAnimationValue = s.lineBeforeDisappearingAnimationValue;
    t.lineDisappearingAnimationValue = s.lineDisappearingAnimationValue;
    t.landAnimationValue = s.landAnimationValue;
    t.UpdateColorViewId();

    if (s.isCompleted) ++completed;  // the source keeps its flag
    s.MarkNeighborsAndSelf();
    s.MarkRows(2, 2, Cell::RowAll);
    t.downLeftNeighbour->wasViewChanged = true;
    t.downNeighbour->wasViewChanged = true;
    t.downRightNeighbour->wasViewChanged = true;
    if constexpr (Dir < 0) {
        t.upLeftNeighbour->wasViewChanged = true;
        t.leftNeighbour->wasViewChanged = true;
    } else if constexpr (Dir > 0) {
        t.upRightNeighbour->wasViewChanged = true;
        t.rightNeighbour->wasViewChanged = true;
    }

    s.colorId = Cell::EmptyColorId;
    s.isEmpty = true;
    s.colorViewId = -1;
}

}  // namespace

// CanBecomeSand of each candidate, written out over the grid links (the left
// of down is down-left, ...): tests that always pass, on the grain itself or
// on a cell just found empty, are left out.
void Field::SandStep() {
    // A grain's move reads rows y - 1 .. y + 2, so a row that moved nothing stays
    // quiet until one of those rows changes: a flagged row wakes the rows that
    // read it.
    std::uint8_t* quiet = sandQuiet_.data();
    for (int y = -1; y <= heightY; ++y) {
        std::uint8_t& flags = rowFlags_[static_cast<std::size_t>(y + 1)];
        if (!(flags & Cell::RowSand)) continue;
        flags = static_cast<std::uint8_t>(flags & ~Cell::RowSand);
        for (int r = std::max(y - 2, 0), end = std::min(y + 1, heightY - 1); r <= end; ++r) quiet[r] = 0;
    }
    bool moved = false;
    Cell* const* const first = cells_.data();
    for (int y = heightY - 1; y >= 0; --y) {
        if (quiet[y]) continue;
        bool rowMoved = false;
        Cell* const* const rowFirst = first + static_cast<std::ptrdiff_t>(widthX) * y;
        for (Cell* const* it = rowFirst + widthX; it != rowFirst;) {
            Cell& s = **--it;
            if (KindBits(s) != 0) continue;
            const int c = s.colorId;
            Cell& d = *s.downNeighbour;
            Cell& dl = *s.downLeftNeighbour;
            Cell& dr = *s.downRightNeighbour;
            if (d.isEmpty && !(BlocksColor(*d.downNeighbour, c) | BlocksColor(dl, c) | BlocksColor(dr, c))) {
                MoveGrain<0>(s, d, completedCells_);
                rowMoved = true;
                continue;
            }
            if (BlocksColor(d, c)) continue;  // beside both diagonals
            Cell& l = *s.leftNeighbour;
            if (dl.isEmpty && l.isEmpty &&
                !(BlocksColor(*dl.downNeighbour, c) | BlocksColor(*dl.leftNeighbour, c) | BlocksColor(*l.upNeighbour, c) |
                  BlocksColor(*l.leftNeighbour, c))) {
                MoveGrain<-1>(s, dl, completedCells_);
                rowMoved = true;
                continue;
            }
            Cell& r = *s.rightNeighbour;
            if (dr.isEmpty && r.isEmpty &&
                !(BlocksColor(*dr.downNeighbour, c) | BlocksColor(*dr.rightNeighbour, c) | BlocksColor(*r.upNeighbour, c) |
                  BlocksColor(*r.rightNeighbour, c))) {
                MoveGrain<1>(s, dr, completedCells_);
                rowMoved = true;
            }
        }
        if (!rowMoved) {
            quiet[y] = 1;
            continue;
        }
        // Rows y and y + 1 changed: the two rows above, still to come, read them.
        moved = true;
        quiet[y] = 0;
        if (y >= 1) quiet[y - 1] = 0;
        if (y >= 2) quiet[y - 2] = 0;
    }
    sandWasMoved = moved;
}

bool Field::BlockStep() {
    if (!block_) return false;
    block_->Index.y += 1;
    block_->LastMove = {0, 1};
    const auto life = Life();
    BlockMovedOneStepDown.Raise();
    if (!life->alive) return false;
    return TryToLandBlock();
}

bool Field::TryMoveBlockSideways(int direction) {
    if (!block_) return false;
    block_->Index.x += direction;
    block_->LastMove = {direction, 0};
    const auto life = Life();
    BlockMovedHorizontally.Raise();
    if (!life->alive) return false;
    return !TryToLandBlock();
}

bool Field::DidBlockLand(const Granulo::Block& block) const {
    for (const Cell* c : block.Cells) {
        if (c->isEmpty) continue;
        const int y = block.Index.y + c->index.y;
        if (y >= heightY) return true;
        if (!CellsMatrix(y, block.Index.x + c->index.x)->CanBecomeSand(c->colorId)) return true;
    }
    return false;
}

void Field::ApplyBlockToField(const Granulo::Block& block) {
    for (const Cell* c : block.Cells) {
        if (c->isEmpty) continue;
        Cell* target = CellsMatrix(block.Index.y + c->index.y, block.Index.x + c->index.x);
        target->CopyFromCell(*c);
        target->SetLandState();
    }
}

bool Field::TryToLandBlock() {
    if (!block_ || !DidBlockLand(*block_)) return false;
    std::shared_ptr<Granulo::Block> landed = block_;  // alive for every handler
    landed->Index = landed->Index - landed->LastMove;
    const int topRow = landed->Index.y + landed->TopSideOffset;
    ApplyBlockToField(*landed);
    if (topRow > fieldParameters.loseYHeightIndex) {
        BlockLanded.Raise(*landed);
        return true;
    }
    block_.reset();
    ++blockVersion_;
    landed->Dispose();
    RunOutOfSpaceForBlock.Raise(*landed);
    return true;
}

bool Field::TryShiftPositionIfInWall(Granulo::Block& block) {
    if (block.Index.x + block.LeftSideOffset < 0) {
        const int target = -block.LeftSideOffset;
        block.LastMove = {target - block.Index.x, 0};
        block.Index.x = target;
        return true;
    }
    if (block.Index.x + block.RightSideOffset >= widthX) {
        const int target = widthX - 1 - block.RightSideOffset;
        block.LastMove = {target - block.Index.x, 0};
        block.Index.x = target;
        return true;
    }
    return false;
}

void Field::RotateBlock() {
    if (!block_) return;
    Granulo::Block& block = *block_;
    block.TryToRotate();
    const bool shifted = TryShiftPositionIfInWall(block);
    if (DidBlockLand(block)) {
        if (shifted) block.Index = block.Index - block.LastMove;
        block.UndoRotate();
        return;
    }
    BlockWasRotated.Raise();
}

void Field::SetNewBlock(std::shared_ptr<Granulo::Block> block) {
    if (block_ && block_ != block) block_->Dispose();
    block_ = std::move(block);
    ++blockVersion_;
    if (!block_) return;
    std::shared_ptr<Granulo::Block> current = block_;
    NewBlockSpawned.Raise(*current);
}

bool Field::CanPutBlock(const Granulo::Block& block) const {
    for (const Cell* c : block.Cells) {
        if (c->isEmpty) continue;
        if (!CellsMatrix(block.Index.y + c->index.y, block.Index.x + c->index.x)->isEmpty) return false;
    }
    return true;
}

void Field::LandBlockImmediately() {
    if (!block_) return;
    std::shared_ptr<Granulo::Block> landed = block_;
    ApplyBlockToField(*landed);
    BlockLanded.Raise(*landed);
}

void Field::RemoveLastBlock() {
    if (!block_) return;
    block_->Dispose();
    block_.reset();
    ++blockVersion_;
}

void Field::ClearTopLines(int linesAmount) {
    const int rows = std::min(linesAmount, heightY);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < widthX; ++x) {
            Cell* c = CellsMatrix(y, x);
            if (c->IsGrain()) MarkCompleted(*c);
        }
    }
}

bool Field::CheckForLineCompletion() {
    const int lastStartRow = heightY - 1 - fieldParameters.startRowIndexToCalculateLine;
    for (int y = 0; y <= lastStartRow; ++y) {
        Cell* start = CellsMatrix(y, 0);
        for (int x = 1; x < widthX && start->isWall; ++x) start = start->rightNeighbour;
        if (start->isWall) continue;  // a row of walls only
        if (start->wasCheckedForCompleting || start->isEmpty || !finder_->TryFindWinCombination(*start)) continue;
        const int colorId = start->colorId;
        const int count = finder_->SelectWinCombination(*start);
        completedCells_ += count;
        LineWasCompleted.Raise(count, colorId);
        return true;
    }
    finder_->ClearChecked();
    return false;
}

void Field::MarkCompleted(Cell& cell) {
    if (!cell.isCompleted) ++completedCells_;
    cell.SetCompletedState();
}

bool Field::CheckIfHasCompletingAnimation() {
    if (completedCells_ == 0) {
        isPlayingCompletingAnimation = false;
        return false;
    }
    for (std::size_t i = cells_.size(); i-- > 0;) {
        const Cell* c = cells_[i];
        if (c->isCompleted && c->lineDisappearingAnimationValue > 0.0f) {
            isPlayingCompletingAnimation = true;
            return true;
        }
    }
    for (Cell* c : cells_) {
        if (!c->isCompleted) continue;
        c->isEmpty = true;
        c->isCompleted = false;
        c->colorId = Cell::EmptyColorId;
        c->MarkNeighborsAndSelf();
        c->colorViewId = -1;
    }
    completedCells_ = 0;
    isPlayingCompletingAnimation = false;
    return false;
}

}  // namespace Veltro::Granulo
