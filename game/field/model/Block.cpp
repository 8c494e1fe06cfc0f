/*
 * Expands a form's unit squares into pooled cells and keeps them in two lists: Cells in creation
 * order and matrix_ by current position. A turn moves pointers within matrix_, then rewrites every
 * cell's index and links to agree with it, while colour and emptiness travel with the cell. The
 * side offsets come from the indices and the particle cells from matrix_ and the up links, so both
 * are recomputed after a turn. The pool must outlive the block, whose destructor hands back cells
 * and lists.
 */
#include "game/field/model/Block.h"

#include <algorithm>

#include "game/field/model/CellPool.h"
#include "game/field/model/Constants.h"

namespace Veltro::Granulo {

Block::Block(Granulo::BlockFormType form, int blockSize, int colorId_, CellPool& pool, Cell& outsideCell)
    : colorId(colorId_), BlockFormType(form), pool_(&pool), blockSize_(blockSize) {
    const BlockForm& shape = BlockFormProvider::Form(form);
    Size = shape.side * blockSize;
    // Lists that fit the largest form, so a reused list never grows.
    const auto cells = static_cast<std::size_t>(Size * Size);
    // The widest form has side 4, hence (4 * blockSize) squared. With blockSize 8 that is 1024
    // entries, although an O fills only 256.
    const auto largest = static_cast<std::size_t>(16 * blockSize * blockSize);
    Cells = pool.TakeList(std::max(cells, largest));
    matrix_ = pool.TakeList(std::max(cells, largest));
    // matrix_ is written by position through At, so it needs its full length now; Cells stays
    // empty and grows by push_back.
    matrix_.resize(cells);
    for (int i = 0; i < Size; ++i) {
        for (int j = 0; j < Size; ++j) {
            Cell* cell = pool.Get();
            // Integer division maps a cell to its unit square: with blockSize 8, row 10 and column
            // 17 fall in square (1, 2).
            if (shape.Has(i / blockSize, j / blockSize)) {
                cell->colorId = colorId;
                cell->isEmpty = false;
            } else {
                cell->colorId = Cell::EmptyColorId;
                cell->isEmpty = true;
            }
            cell->colorShiftIndex = 0;
            cell->index = {j, i};
            cell->UpdateColorViewId();
            Cells.push_back(cell);
            At(i, j) = cell;
        }
    }
    CalculateSideOffsets();
    // Linking needs a second pass, because a cell's right and lower neighbours do not exist yet
    // when the first pass creates it.
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            Cell* cell = At(y, x);
            for (int d = 0; d < 8; ++d) {
                const Engine::Vector2Int dir = Constants::Directions2d9X9[static_cast<std::size_t>(d)];
                const int nx = x + dir.x, ny = y + dir.y;
                cell->Neighbour(d) = IsInBounds(nx, ny) ? At(ny, nx) : &outsideCell;
            }
        }
    }
    CalculateTopMiddleCells();
}

Block::~Block() {
    // Must come before the moves below, since returning the cells walks Cells.
    Dispose();
    pool_->GiveList(std::move(Cells));
    pool_->GiveList(std::move(matrix_));
}

void Block::TryToRotate() { Rotate(true); }

void Block::UndoRotate() { Rotate(false); }

void Block::Rotate(bool clockwise) {
    if (Size < 2) return;
    const int s = Size;
    for (int i = 0; i < s / 2; ++i) {
        // Ring i turns by cycles of four slots. k stops one short of the corner, which already
        // belongs to the next side and would otherwise move twice. With Size 3, k is 0 and 1 and
        // the centre stays.
        for (int k = 0; k <= s - 2 * i - 2; ++k) {
            Cell*& top = At(i, i + k);
            Cell*& left = At(s - 1 - i - k, i);
            Cell*& bottom = At(s - 1 - i, s - 1 - i - k);
            Cell*& right = At(i + k, s - 1 - i);
            Cell* oldTop = top;
            if (clockwise) {
                top = left;
                left = bottom;
                bottom = right;
                right = oldTop;
            } else {
                top = right;
                right = bottom;
                bottom = left;
                left = oldTop;
            }
        }
    }
    // The cells now sit in new slots, so each index is rewritten before the side offsets are read
    // from it.
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) At(y, x)->index = {x, y};
    }
    CalculateSideOffsets();
    for (Cell* c : Cells) {
        // All eight old links are read first because the assignments overwrite them. Links to the
        // outside cell turn too: clockwise, a left-edge cell lands on the top edge and its left
        // link becomes its up link.
        Cell* up = c->upNeighbour;
        Cell* upRight = c->upRightNeighbour;
        Cell* right = c->rightNeighbour;
        Cell* downRight = c->downRightNeighbour;
        Cell* down = c->downNeighbour;
        Cell* downLeft = c->downLeftNeighbour;
        Cell* left = c->leftNeighbour;
        Cell* upLeft = c->upLeftNeighbour;
        if (clockwise) {
            c->upNeighbour = left;
            c->upRightNeighbour = upLeft;
            c->rightNeighbour = up;
            c->downRightNeighbour = upRight;
            c->downNeighbour = right;
            c->downLeftNeighbour = downRight;
            c->leftNeighbour = down;
            c->upLeftNeighbour = downLeft;
        } else {
            c->leftNeighbour = up;
            c->upLeftNeighbour = upRight;
            c->upNeighbour = right;
            c->upRightNeighbour = downRight;
            c->rightNeighbour = down;
            c->downRightNeighbour = downLeft;
            c->downNeighbour = left;
            c->downLeftNeighbour = upLeft;
        }
    }
    CalculateTopMiddleCells();
}

void Block::CalculateSideOffsets() {
    LeftSideOffset = Size;
    RightSideOffset = -Size;
    TopSideOffset = Size;
    BottomSideOffset = -Size;
    for (const Cell* c : Cells) {
        if (c->isEmpty) continue;
        LeftSideOffset = std::min(LeftSideOffset, c->index.x);
        RightSideOffset = std::max(RightSideOffset, c->index.x);
        TopSideOffset = std::min(TopSideOffset, c->index.y);
        BottomSideOffset = std::max(BottomSideOffset, c->index.y);
    }
}

void Block::CalculateTopMiddleCells() {
    CellsForParticles.fill(nullptr);
    std::size_t next = 0;
    const int half = blockSize_ / 2;
    for (int y = 0; y < Size && next < CellsForParticles.size(); ++y) {
        for (int x = 0; x < Size && next < CellsForParticles.size();) {
            const Cell* c = At(y, x);
            // A top surface cell has nothing above it. On the matrix's first row this reads the
            // outside cell, which must therefore be empty.
            if (!c->isEmpty && c->upNeighbour->isEmpty) {
                CellsForParticles[next++] = At(y, std::min(x + half, Size - 1));
                x += blockSize_;
            } else {
                ++x;
            }
        }
    }
}

void Block::ReturnCellsIntoThePool() {
    for (Cell* c : Cells) pool_->Return(c);
}

void Block::Dispose() {
    // The destructor also calls this, so the flag keeps an early Dispose from returning the cells
    // twice.
    if (isDisposed) return;
    isDisposed = true;
    ReturnCellsIntoThePool();
}

}  // namespace Veltro::Granulo
