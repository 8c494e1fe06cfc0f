/*
 * Builds spawned blocks in two ways on one base. Make places a block of pooled cells in a reused
 * slot, Falling or Designed then chooses a shade for each filled cell, and Finish runs the
 * optional painter and marks the grains. The empty cell and the slots are shared by the blocks of
 * one builder.
 */
#include "game/field/spawners/BlockBuilder.h"

#include <stdexcept>
#include <string>

#include "game/field/model/CellPool.h"
#include "platform/core/Random.h"

namespace Veltro::Granulo {

BlockBuilder::BlockBuilder(std::shared_ptr<CellPool> pool, int blockSize, int fieldWidth)
    : pool_(std::move(pool)), blockSize_(blockSize), fieldWidth_(fieldWidth) {
    emptyCell_.MakeSharedEmpty();
    emptyCell_.colorViewId = -1;
}

std::shared_ptr<Block> BlockBuilder::Make(BlockFormType form, int colorId, int row) {
    // The shared count keeps a copy of the allocator, so the slot memory lives until the last
    // pointer to a block, weak ones included, is gone.
    auto block = std::allocate_shared<Block>(BlockSlotAllocator<Block>(slots_), form, blockSize_, colorId, *pool_,
                                             emptyCell_);
    // Both halves are whole-number divisions: a field 80 wide and a block of size 16 give 40 - 8 +
    // 1 = 33.
    block->Index = {fieldWidth_ / 2 - block->Size / 2 + 1, row};
    return block;
}

std::shared_ptr<Block> BlockBuilder::Falling(BlockFormType form, int colorId, const IBlockColoring& coloring,
                                             const IBlockCellPainter* painter) {
    auto block = Make(form, colorId, 1);
    const int shades = coloring.ShadeCount(colorId);
    for (Cell* cell : block->Cells) {
        if (cell->isEmpty) continue;
        cell->colorShiftIndex = Engine::Random::Range(0, shades);
        cell->UpdateColorViewId();
    }
    // Outline and inner edges in the first shade; the view id follows at landing.
    for (Cell* cell : block->Cells) {
        // Needs its own pass after the random one, which would otherwise overwrite the edge shade.
        if (cell->HasAnyEmptyNeighbour()) cell->colorShiftIndex = 0;
    }
    Finish(*block, painter);
    return block;
}

std::shared_ptr<Block> BlockBuilder::Designed(BlockFormType form, int colorId, const IBlockColoring& coloring,
                                              const IBlockCellPainter* painter) {
    auto block = Make(form, colorId, 30);
    // Goes by matrix position rather than over Cells, because the design is looked up by i and j.
    for (int i = 0; i < block->Size; ++i) {
        for (int j = 0; j < block->Size; ++j) {
            Cell* cell = block->CellsMatrix(i, j);
            if (cell->isEmpty) continue;
            const auto shade = coloring.DesignShade(form, i, j);
            // A filled cell without a design shade stops the build; the half-made block is
            // released as the exception leaves.
            if (!shade)
                throw std::invalid_argument("No block design for form " + std::to_string(static_cast<int>(form)));
            cell->colorShiftIndex = *shade;
            cell->UpdateColorViewId();
        }
    }
    Finish(*block, painter);
    return block;
}

void BlockBuilder::Finish(Block& block, const IBlockCellPainter* painter) {
    // The painter works on the finished shades and may be null, in which case the grains are only
    // marked.
    if (painter) painter->CalculateCellBlockColor(block);
    for (Cell* cell : block.Cells) {
        if (!cell->isEmpty) cell->MarkNeighborsAndSelf();
    }
}

}  // namespace Veltro::Granulo
