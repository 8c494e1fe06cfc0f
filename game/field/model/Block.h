#pragma once
#include <array>
#include <vector>

#include "game/field/model/BlockForm.h"
#include "game/field/model/Cell.h"
#include "platform/core/Math.h"

namespace Veltro::Granulo {

class CellPool;

// A falling tetromino: a Size x Size matrix of pooled cells, grains and empty
// ones. Cell indices are positions in the matrix; Index is the field position
// of the matrix's top-left cell.
class Block {
public:
    // Takes Size x Size cells from the pool, grains of colorId where the form has
    // a unit square (shade 0), empty elsewhere; links them to each other and to
    // outsideCell beyond the matrix edge. Index starts at (0, 0).
    Block(Granulo::BlockFormType form, int blockSize, int colorId, CellPool& pool, Cell& outsideCell);
    ~Block();  // returns the cells unless already disposed
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    Cell* CellsMatrix(int y, int x) const { return matrix_[static_cast<std::size_t>(y * Size + x)]; }
    bool IsInBounds(int x, int y) const { return x >= 0 && y >= 0 && x < Size && y < Size; }

    // Clockwise in place; UndoRotate is the exact inverse.
    void TryToRotate();
    void UndoRotate();
    void CalculateSideOffsets();
    void CalculateTopMiddleCells();
    void ReturnCellsIntoThePool();
    // Gives the cells back exactly once.
    void Dispose();

    Engine::Vector2Int Index;
    int Size = 0;
    std::vector<Cell*> Cells;  // creation order: row-major from the top-left
    Engine::Vector2Int LastMove;
    int LeftSideOffset = 0;
    int RightSideOffset = 0;
    int TopSideOffset = 0;
    int BottomSideOffset = 0;
    bool isDisposed = false;
    std::array<Cell*, 4> CellsForParticles{};
    int colorId = Cell::EmptyColorId;
    Granulo::BlockFormType BlockFormType = Granulo::BlockFormType::I;

private:
    Cell*& At(int y, int x) { return matrix_[static_cast<std::size_t>(y * Size + x)]; }
    void Rotate(bool clockwise);

    CellPool* pool_ = nullptr;
    int blockSize_ = 0;
    std::vector<Cell*> matrix_;
};

}  // namespace Veltro::Granulo
