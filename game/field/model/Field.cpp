#include "game/field/model/Field.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/field/model/CellPool.h"
#include "game/field/model/Constants.h"

namespace Veltro::Granulo {

namespace {

// The sand step's byte per cell: empty, fixed (a wall, an item, outside the
// grid) or a grain of colour id v - SandFirstColour.
constexpr std::uint8_t SandEmpty = 0;
constexpr std::uint8_t SandFixed = 1;
constexpr int SandFirstColour = 2;
constexpr unsigned SandColours = 256 - SandFirstColour;

}  // namespace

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
    sandStride_ = widthX + 2;
    // Two border rows below the grid: a grain of the last row looks two rows down.
    const std::size_t layoutCells = static_cast<std::size_t>(sandStride_) * static_cast<std::size_t>(heightY + 4);
    sand_.assign(layoutCells, SandFixed);
    sandCells_.assign(layoutCells, &wallCell_);
    sandChanged_.assign(layoutCells + 16, 0);
    viewFlags_.assign(layoutCells + 16, 0);
    cellMarks_ = {rowFlags_.data() + 1, viewFlags_.data() + 8 + sandStride_ + 1, sandStride_, widthX, heightY, &wallCell_};
    sandRowMarked_.assign(static_cast<std::size_t>(heightY + 4), 0);
    sandUnread_.assign(static_cast<std::size_t>(heightY), 0);
    sandAwake_.assign(static_cast<std::size_t>(heightY + 4), 0);
    // Groups of 16 columns, wider when a row would need more than 64 of them.
    while (((widthX + (1 << sandGroupShift_) - 1) >> sandGroupShift_) > 64) ++sandGroupShift_;
    sandGroups_ = std::max(1, (widthX + (1 << sandGroupShift_) - 1) >> sandGroupShift_);
    sandColumnGroups_.resize(static_cast<std::size_t>(std::max(widthX, 0)));
    for (int x = 0; x < widthX; ++x) {
        const int lo = std::max(x - 3, 0) >> sandGroupShift_;
        const int hi = std::min(x + 3, widthX - 1) >> sandGroupShift_;
        sandColumnGroups_[static_cast<std::size_t>(x)] =
            (hi >= 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << hi) - 1) & ~((std::uint64_t{1} << lo) - 1);
    }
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
    sandCells_[static_cast<std::size_t>((x + 1) + sandStride_ * (y + 1))] = cell;
    sandFresh_ = true;
    // The cell's redraw flag moves into the field with it.
    const bool viewChanged = cell->ViewChanged();
    cell->index = {x, y};
    cell->fieldMarks = &cellMarks_;
    if (viewChanged) cell->SetViewChanged();
    else cell->ClearViewChanged();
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

// The grain of s moves into t, one row down; both neighbourhoods are marked.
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
    t.MarkNeighbourhoodFlags();

    s.colorId = Cell::EmptyColorId;
    s.isEmpty = true;
    s.colorViewId = -1;
}

}  // namespace

namespace {

// isEmpty's byte of KindBits.
constexpr std::uint32_t EmptyKindBit = std::endian::native == std::endian::little ? 0x000000FFu : 0xFF000000u;

// A grain of a colour other than that of v.
inline bool SandBlocks(std::uint8_t n, std::uint8_t v) { return (n >= SandFirstColour) & (n != v); }

// What a move of the byte step writes: the cells, the bytes and the changed
// cells, all in the layout with the border.
struct SandLayout {
    Cell* const* cells;
    std::uint8_t* sand;
    std::uint8_t* changed;
    std::ptrdiff_t stride;
};

// The grain at layout index j (value v) moves into j + stride + Dir, as MoveGrain
// moves it. The redraw flags are set later, from the changed cells. Returns
// whether the grain is a completed one.
template <int Dir>
inline bool MoveSandGrain(const SandLayout& l, std::ptrdiff_t j, std::uint8_t v) {
    const std::ptrdiff_t k = j + l.stride + Dir;
    Cell& s = *l.cells[j];
    Cell& t = *l.cells[k];
    // An empty cell that is also a wall or holds an item is no grain once filled.
    const bool fixedAfter = (KindBits(t) & ~EmptyKindBit) != 0;
    const bool completed = s.isCompleted;  // the source keeps its flag
    t.colorId = s.colorId;
    t.isEmpty = false;
    t.colorShiftIndex = s.colorShiftIndex;
    t.isCompleted = completed;
    t.lineColoringAnimationValue = s.lineColoringAnimationValue;
    t.lineBeforeDisappearingAnimationValue = s.lineBeforeDisappearingAnimationValue;
    t.lineDisappearingAnimationValue = s.lineDisappearingAnimationValue;
    t.landAnimationValue = s.landAnimationValue;
    t.UpdateColorViewId();
    s.colorId = Cell::EmptyColorId;
    s.isEmpty = true;
    s.colorViewId = -1;
    l.sand[k] = fixedAfter ? SandFixed : v;
    l.sand[j] = SandEmpty;
    l.changed[j] = 1;
    l.changed[k] = 1;
    return completed;
}

}  // namespace

// The rules run on sand_, a byte per cell kept beside the cells: a row whose
// cells changed since the last step (every change flags its rows) is read
// again just before the first grain that looks at it, and only groups of
// columns where a grain may move are visited. Each move is made on the cells
// as the rules say and on the bytes. A grain's move reads rows y - 1 .. y + 2
// and columns x - 2 .. x + 2, so a move from (x, y) to (x +- 1, y + 1) wakes
// the groups of columns x - 3 .. x + 3 in rows y - 2 .. y + 2: in this step
// those still to come, the others in the next.
void Field::SandStep() {
    const std::uint64_t allGroups = sandGroups_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << sandGroups_) - 1;
    std::uint64_t* const awake = sandAwake_.data() + 2;  // rows -2 .. heightY + 1
    std::uint8_t* const unread = sandUnread_.data();
    if (sandFresh_) {
        sandFresh_ = false;
        std::fill(sandUnread_.begin(), sandUnread_.end(), std::uint8_t{1});
        std::fill(awake, awake + heightY, allGroups);
    }
    for (int y = -1; y <= heightY; ++y) {
        std::uint8_t& flags = rowFlags_[static_cast<std::size_t>(y + 1)];
        if (!(flags & Cell::RowSand)) continue;
        flags = static_cast<std::uint8_t>(flags & ~Cell::RowSand);
        if (y >= 0 && y < heightY) unread[y] = 1;
        for (int r = std::max(y - 2, 0), end = std::min(y + 1, heightY - 1); r <= end; ++r) awake[r] = allGroups;
    }

    const std::ptrdiff_t S = sandStride_;
    const SandLayout layout{sandCells_.data(), sand_.data(), sandChanged_.data() + 8, S};
    std::uint8_t* const rowMarked = sandRowMarked_.data();
    const std::uint64_t* const columnGroups = sandColumnGroups_.data();
    const int groupWidth = 1 << sandGroupShift_;
    bool moved = false;
    int completed = 0;
    int nextUnread = heightY - 1;
    int y = heightY - 1;
    for (; y >= 0; --y) {
        // The grains of row y read rows y - 1 .. y + 2.
        bool readable = true;
        for (const int lowest = std::max(y - 1, 0); nextUnread >= lowest; --nextUnread) {
            if (!unread[nextUnread]) continue;
            unread[nextUnread] = 0;
            if (!ReadSandRow(nextUnread)) readable = false;
        }
        if (!readable) break;
        std::uint64_t& rowAwake = awake[y];
        if (rowAwake) {
            std::uint64_t woken = 0;
            const std::ptrdiff_t rowStart = S * (y + 1) + 1;
            std::uint8_t* const row = layout.sand + rowStart;
            for (int g = sandGroups_ - 1; g >= 0; --g) {
                if (!(rowAwake >> g & 1)) continue;
                rowAwake &= ~(std::uint64_t{1} << g);
                const int x0 = g * groupWidth;
                for (int x = std::min(x0 + groupWidth, widthX) - 1; x >= x0; --x) {
                    std::uint8_t* const i = row + x;
                    const std::uint8_t v = *i;
                    if (v < SandFirstColour) continue;
                    const std::uint8_t* const d = i + S;
                    const std::ptrdiff_t j = rowStart + x;
                    if (*d == SandEmpty && !(SandBlocks(d[S], v) | SandBlocks(d[-1], v) | SandBlocks(d[1], v))) {
                        completed += MoveSandGrain<0>(layout, j, v);
                    } else if (SandBlocks(*d, v)) {
                        continue;  // beside both diagonals
                    } else if (d[-1] == SandEmpty && i[-1] == SandEmpty &&
                               !(SandBlocks(d[S - 1], v) | SandBlocks(d[-2], v) | SandBlocks(i[-S - 1], v) |
                                 SandBlocks(i[-2], v))) {
                        completed += MoveSandGrain<-1>(layout, j, v);
                    } else if (d[1] == SandEmpty && i[1] == SandEmpty &&
                               !(SandBlocks(d[S + 1], v) | SandBlocks(d[2], v) | SandBlocks(i[-S + 1], v) |
                                 SandBlocks(i[2], v))) {
                        completed += MoveSandGrain<1>(layout, j, v);
                    } else {
                        continue;
                    }
                    const std::uint64_t around = columnGroups[x];
                    rowAwake |= around;
                    woken |= around;
                }
            }
            if (woken) {
                moved = true;
                awake[y - 2] |= woken;
                awake[y - 1] |= woken;
                awake[y + 1] |= woken;
                awake[y + 2] |= woken;
                // The rows of both neighbourhoods (the bytes already know the change).
                constexpr std::uint8_t changed = Cell::RowView | Cell::RowSurface;
                std::uint8_t* const rows = rowFlags_.data() + 1 + y;
                rows[-1] |= changed;
                rows[0] |= changed;
                rows[1] |= changed;
                rows[2] |= changed;
                rowMarked[y] = rowMarked[y + 1] = rowMarked[y + 2] = rowMarked[y + 3] = 1;
            }
        }
        // No move still to come changes rows y + 1 .. y + 3: row y + 2 (layout row
        // y + 3) has all its redraw flags.
        if (y + 3 <= heightY) FlushSandMarks(y + 3);
    }
    completedCells_ += completed;
    for (int p = std::min(y + 3, heightY); p >= 1; --p) FlushSandMarks(p);
    if (y >= 0) {
        // A colour without a byte: the rest of the step runs on the cells, and
        // the next one reads every row again.
        sandFresh_ = true;
        if (SandRowsOnCells(y)) moved = true;
    }
    sandWasMoved = moved;
}

bool Field::ReadSandRow(int y) {
    std::uint8_t* const row = sand_.data() + static_cast<std::ptrdiff_t>(sandStride_) * (y + 1) + 1;
    Cell* const* const cells = cells_.data() + static_cast<std::ptrdiff_t>(widthX) * y;
    bool fits = true;
    // Right to left: the step reads the rows bottom up, so the cells come in one
    // falling run of addresses.
    for (int x = widthX - 1; x >= 0; --x) {
        const Cell& c = *cells[x];
        const std::uint32_t kind = KindBits(c);
        std::uint8_t v;
        if (kind == 0) {
            const auto id = static_cast<unsigned>(c.colorId);
            fits = fits && id < SandColours;
            v = static_cast<std::uint8_t>(SandFirstColour + id);
        } else {
            v = (kind & EmptyKindBit) ? SandEmpty : SandFixed;
        }
        row[x] = v;
    }
    return fits;
}

static_assert(std::endian::native == std::endian::little, "the redraw flags are set eight cells a word, lowest first");

// The redraw flags of layout row p: a cell is flagged when a grain left or
// entered it or one of its eight neighbours. The border is the outside wall.
void Field::FlushSandMarks(int p) {
    std::uint8_t& marked = sandRowMarked_[static_cast<std::size_t>(p)];
    if (!marked) return;
    marked = 0;
    const std::ptrdiff_t S = sandStride_;
    std::uint8_t* const row = sandChanged_.data() + 8 + S * p;
    std::uint8_t* const view = viewFlags_.data() + 8 + S * p;
    const auto load = [](const std::uint8_t* at) {
        std::uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    // The border rows above the first and below the last row are the outside wall too.
    const bool wallRow = p == 1 || p == heightY;
    bool wall = false;
    for (std::ptrdiff_t i = 0; i < S; i += 8) {
        // Without the bytes of the next row.
        const std::uint64_t inRow = i + 8 > S ? ~std::uint64_t{0} >> (8 * (i + 8 - S)) : ~std::uint64_t{0};
        if (wallRow && (load(row + i) & inRow)) wall = true;
        std::uint64_t w = 0;
        for (const std::uint8_t* r = row - S + i; r <= row + S + i; r += S) w |= load(r - 1) | load(r) | load(r + 1);
        w &= inRow;
        if (!w) continue;
        // The border columns on either side.
        if (i == 0 && (w & 0xFF)) wall = true;
        if (i + 8 >= S && (w >> (8 * (S - 1 - i)) & 0xFF)) wall = true;
        const std::uint64_t flags = load(view + i) | w;
        std::memcpy(view + i, &flags, sizeof flags);
    }
    if (wall) wallCell_.ownViewFlag = true;
    // Row p + 1 has no reader left; row 1 neither once it is done.
    const auto bytes = static_cast<std::size_t>(static_cast<unsigned>(sandStride_));
    std::memset(row + S, 0, bytes);
    if (p == 1) std::memset(row, 0, bytes);
}

// The rules on the cells themselves, for rows fromRow .. 0 of a step whose
// colours do not all fit a byte. CanBecomeSand of each candidate, written out
// over the grid links (the left of down is down-left, ...): tests that always
// pass, on the grain itself or on a cell just found empty, are left out.
bool Field::SandRowsOnCells(int fromRow) {
    bool moved = false;
    Cell* const* const first = cells_.data();
    for (int y = fromRow; y >= 0; --y) {
        Cell* const* const rowFirst = first + static_cast<std::ptrdiff_t>(widthX) * y;
        for (Cell* const* it = rowFirst + widthX; it != rowFirst;) {
            Cell& s = **--it;
            if (KindBits(s) != 0) continue;
            const int c = s.colorId;
            Cell& d = *s.downNeighbour;
            Cell& dl = *s.downLeftNeighbour;
            Cell& dr = *s.downRightNeighbour;
            if (d.isEmpty && !(BlocksColor(*d.downNeighbour, c) | BlocksColor(dl, c) | BlocksColor(dr, c))) {
                MoveGrain(s, d, completedCells_);
                moved = true;
                continue;
            }
            if (BlocksColor(d, c)) continue;  // beside both diagonals
            Cell& l = *s.leftNeighbour;
            if (dl.isEmpty && l.isEmpty &&
                !(BlocksColor(*dl.downNeighbour, c) | BlocksColor(*dl.leftNeighbour, c) | BlocksColor(*l.upNeighbour, c) |
                  BlocksColor(*l.leftNeighbour, c))) {
                MoveGrain(s, dl, completedCells_);
                moved = true;
                continue;
            }
            Cell& r = *s.rightNeighbour;
            if (dr.isEmpty && r.isEmpty &&
                !(BlocksColor(*dr.downNeighbour, c) | BlocksColor(*dr.rightNeighbour, c) | BlocksColor(*r.upNeighbour, c) |
                  BlocksColor(*r.rightNeighbour, c))) {
                MoveGrain(s, dr, completedCells_);
                moved = true;
            }
        }
    }
    return moved;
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
