#pragma once
#include <span>

#include "game/field/model/Block.h"
#include "game/field/model/FieldSettings.h"
#include "game/field/view/CellViewTriangulator.h"

namespace Veltro::Granulo {

// Where the block matrix's top-left cell lies in a preview, in cells, so that
// the middle of the block's grains is the middle of the preview.
Engine::Vector2Int PreviewLeftCorner(const Block& block, const FieldSettings& fieldSettings);

// Paints a preview's block cells at the given corner into its buffer.
void DrawPreviewCells(const CellViewTriangulator& painter, const Block& block, Engine::Vector2Int corner,
                      std::span<Engine::Color32> buffer, int textureWidthX, int textureHeightY);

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

// Paints the shaped field's switch block centred in its picture; nothing reads
// where it lay.
class SwitchBlockCellViewTriangulatorGamma : public CellViewTriangulator {
public:
    explicit SwitchBlockCellViewTriangulatorGamma(const FieldSettings& fieldSettings) : fieldSettings_(fieldSettings) {}

    // As NextBlockCellViewTriangulator::Setup.
    void Setup(std::span<Engine::Color32> buffer, int textureWidthX, int textureHeightY);
    void DrawCellBlock(const Block& block);

private:
    FieldSettings fieldSettings_;
    std::span<Engine::Color32> buffer_;
    int textureWidthX_ = 0;
    int textureHeightY_ = 0;
};

}  // namespace Veltro::Granulo
