#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "game/field/model/Block.h"
#include "game/field/model/Cell.h"
#include "game/field/model/DeepSearchPathFinder.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/model/IFieldItemsDestroyer.h"
#include "platform/core/Object.h"
#include "tools/extensions/Event.h"

namespace Veltro::Granulo {

class CellPool;

// The play field: heightY rows (0 at the top) of widthX columns of pooled
// cells. Every neighbour link that leaves the grid points to the shared
// wallCell. The moving rules never allocate.
//
// Events are raised last in each operation: a handler may replace the block
// or destroy the field.
class Field : public Engine::Object {
public:
    // Takes heightY x widthX empty cells from the pool and links them. Without
    // a finder the field makes its own.
    Field(const FieldParameters& parameters, CellPool& pool, std::shared_ptr<DeepSearchPathFinder> finder = nullptr);
    ~Field() override;

    const int heightY;
    const int widthX;
    const FieldParameters fieldParameters;

    Tools::Event<Granulo::Block&> BlockLanded;
    Tools::Event<Granulo::Block&> RunOutOfSpaceForBlock;
    Tools::Event<Granulo::Block&> NewBlockSpawned;
    Tools::Event<> BlockMovedHorizontally;
    Tools::Event<> BlockWasRotated;
    Tools::Event<int, int> LineWasCompleted;  // (cells in the region, its colour id)
    Tools::Event<> BlockMovedOneStepDown;

    bool isPlayingCompletingAnimation = false;
    bool sandWasMoved = false;  // set by each sand step when any grain moved

    // [y, x]
    Cell* CellsMatrix(int y, int x) const { return cells_[static_cast<std::size_t>(x + widthX * y)]; }
    // Flat, x + widthX * y.
    std::span<Cell* const> Cells() const { return cells_; }
    Cell& WallCell() { return wallCell_; }
    const Cell& WallCell() const { return wallCell_; }

    // The falling block, or null.
    Granulo::Block* Block() const { return block_.get(); }
    // Moves on whenever another block (or none) becomes the current one.
    std::uint64_t BlockVersion() const { return blockVersion_; }
    const std::shared_ptr<Granulo::Block>& BlockHandle() const { return block_; }

    bool IsInBounds(int x, int y) const { return x >= 0 && x < widthX && y >= 0 && y < heightY; }
    bool IsInBounds(std::pair<int, int> rowColumn) const { return IsInBounds(rowColumn.second, rowColumn.first); }
    void SetCell(Cell* cell, int x, int y);
    void UpdateAllCellNeighbours();

    // Per row y (0 .. heightY - 1): Cell::RowView when a cell of the row may need
    // repainting, Cell::RowSurface when its solid cells may have changed. Set by
    // every mark for redraw; each reader clears its own flag.
    std::span<std::uint8_t> RowFlags() { return {rowFlags_.data() + 1, static_cast<std::size_t>(heightY)}; }
    // Cells in the completed state (waiting to be cleared).
    int CompletedCellCount() const { return completedCells_; }
    // The on-screen centre of a cell, as the field view placed it.
    Engine::Vector2 WorldPosition(const Cell& cell) const {
        return worldPositions_[static_cast<std::size_t>(cell.index.x + widthX * cell.index.y)];
    }
    void SetWorldPosition(int x, int y, Engine::Vector2 position) {
        worldPositions_[static_cast<std::size_t>(x + widthX * y)] = position;
    }

    // Texture pixel k = 8r + c of a field cell (row r from the cell's top).
    int PixelIndex(const Cell& cell, int k) const;
    int viewWidthX() const { return widthX * fieldParameters.viewSize; }
    int viewHeightY() const { return heightY * fieldParameters.viewSize; }

    // Sand and block steps.
    void SandStep();
    bool BlockStep();
    bool TryMoveBlockSideways(int direction);
    void RotateBlock();
    void SetNewBlock(std::shared_ptr<Granulo::Block> block);
    bool CanPutBlock(const Granulo::Block& block) const;
    void LandBlockImmediately();
    void RemoveLastBlock();
    void ClearTopLines(int linesAmount);

    // Line regions.
    bool CheckForLineCompletion();
    // Free while no cell is completed.
    bool CheckIfHasCompletingAnimation();
    // Gives a cell the completed state and counts it (SetCompletedState alone is not counted).
    void MarkCompleted(Cell& cell);

    // Gives every field cell back to the pool, once (also done on destruction).
    void ReturnCellsIntoThePool();

    // The mode's items controller; none in the shaped field.
    std::shared_ptr<const IFieldItemsDestroyerProvider> ItemsControllerProvider;
    // Blasts, once each, the items next to a completed cell, through the items controller.
    void ClearAllItems();
    // Every cell empty: no grain, wall or item.
    void MakeAllCellsEmpty();
    // Of the four side neighbours of (x, y), those inside the grid.
    int SideNeighboursCount(int x, int y) const;

private:
    // The sand step (see Field.cpp).
    bool ReadSandRow(int y);
    bool SandRowsOnCells(int fromRow);
    void FlushSandMarks(int layoutRow);  // 1 .. heightY

    bool TryToLandBlock();
    bool DidBlockLand(const Granulo::Block& block) const;
    void ApplyBlockToField(const Granulo::Block& block);
    bool TryShiftPositionIfInWall(Granulo::Block& block);

    CellPool* pool_;
    std::shared_ptr<DeepSearchPathFinder> finder_;
    std::vector<Cell*> cells_;
    // One before row 0 and two after the last row, so marks never leave it.
    std::vector<std::uint8_t> rowFlags_;
    std::vector<Engine::Vector2> worldPositions_;
    // The sand step's copy of the cells' kinds and colours, a byte per cell in a
    // layout with a fixed border around the grid (row stride widthX + 2), and the
    // cells in the same layout (the outside wall on the border).
    std::vector<std::uint8_t> sand_;
    std::vector<Cell*> sandCells_;
    // Per cell of the layout: a grain left or entered it in the running step
    // (eight bytes of padding before the layout); per layout row: redraw flags
    // from such changes are still to set there.
    std::vector<std::uint8_t> sandChanged_;
    std::vector<std::uint8_t> sandRowMarked_;
    // The redraw flags of the cells, in the same layout with the same padding.
    std::vector<std::uint8_t> viewFlags_;
    CellMarks cellMarks_;
    std::vector<std::uint8_t> sandUnread_;     // per row: to read from the cells again
    // Per row (two rows of padding on each side), a bit per group of columns whose
    // grains the next step looks at; and per column the groups of columns x - 3 .. x + 3.
    std::vector<std::uint64_t> sandAwake_;
    std::vector<std::uint64_t> sandColumnGroups_;
    int sandStride_ = 0;
    int sandGroupShift_ = 4;
    int sandGroups_ = 1;
    bool sandFresh_ = true;  // read every row again and look at every grain
    int completedCells_ = 0;
    Cell wallCell_;
    std::shared_ptr<Granulo::Block> block_;
    std::uint64_t blockVersion_ = 0;
    bool cellsReturned_ = false;
};

// The current field of a mode.
struct FieldProvider {
    std::shared_ptr<Granulo::Field> Field;
};

}  // namespace Veltro::Granulo
