#pragma once
#include <memory>

#include "game/field/model/Block.h"
#include "game/field/spawners/BlockSlots.h"
#include "game/field/spawners/SpawnerSources.h"

namespace Veltro::Granulo {

class CellPool;

// Builds spawned blocks from pooled cells, in reused slots; empty cells beyond the
// matrix edge link to the builder's own empty cell, which must outlive the blocks.
class BlockBuilder {
public:
    BlockBuilder(std::shared_ptr<CellPool> pool, int blockSize, int fieldWidth);
    BlockBuilder(const BlockBuilder&) = delete;
    BlockBuilder& operator=(const BlockBuilder&) = delete;

    // Grains of random shades, shade 0 on every edge; at row 1, centred.
    std::shared_ptr<Block> Falling(BlockFormType form, int colorId, const IBlockColoring& coloring,
                                   const IBlockCellPainter* painter);
    // Grains shaded by the form's design; at row 30, centred.
    std::shared_ptr<Block> Designed(BlockFormType form, int colorId, const IBlockColoring& coloring,
                                    const IBlockCellPainter* painter);
    const Cell& EmptyCell() const { return emptyCell_; }

private:
    std::shared_ptr<Block> Make(BlockFormType form, int colorId, int row);
    static void Finish(Block& block, const IBlockCellPainter* painter);

    std::shared_ptr<CellPool> pool_;
    std::shared_ptr<BlockSlots> slots_ = std::make_shared<BlockSlots>();
    int blockSize_;
    int fieldWidth_;
    Cell emptyCell_;
};

}  // namespace Veltro::Granulo
