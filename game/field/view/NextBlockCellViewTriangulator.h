#pragma once
#include <span>

#include "game/field/model/Block.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/view/CellViewTriangulator.h"

namespace Veltro::Granulo {

// Paints a waiting block centred in a preview picture.
class NextBlockCellViewTriangulator : public CellViewTriangulator {
public:
    explicit NextBlockCellViewTriangulator(const FieldSettings& fieldSettings) : fieldSettings_(fieldSettings) {}

    // texture size in pixels. Throws std::invalid_argument when the picture is
    // smaller than the largest block or the buffer does not match it.
    void Setup(std::span<Engine::Color32> buffer, int textureWidthX, int textureHeightY);
    // Paints the block's flagged cells (grains and the ring around them) with
    // the colours computed when the block was made.
    void DrawCellBlock(const Block& block);

    // Where the block matrix's top-left cell lies in the preview, in cells.
    int leftCornerX = 0;
    int leftCornerY = 0;

private:
    FieldSettings fieldSettings_;
    std::span<Engine::Color32> buffer_;
    int textureWidthX_ = 0;
    int textureHeightY_ = 0;
};

}  // namespace Veltro::Granulo
