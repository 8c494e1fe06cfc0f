/*
 * Paints a block's cells into a small preview picture with its own pixel buffer. Setup checks and
 * stores the buffer; DrawCellBlock then works out the corner cell and hands it to
 * DrawPreviewCells, which both painter classes share. The buffer is only borrowed, so its owner
 * must keep it alive and in place between Setup and the last draw. Nothing here clears old pixels;
 * the caller does that before drawing another block.
 */
#include "game/field/view/NextBlockCellViewTriangulator.h"

#include <stdexcept>
#include <string>

namespace Veltro::Granulo {

namespace {

void CheckPreview(const FieldSettings& settings, std::span<Engine::Color32> buffer, int textureWidthX, int textureHeightY) {
    constexpr int CellPixels = CellViewTriangulator::CellPixels;
    // The limit is in cells, not pixels: a blockSize of 8 needs at least 32 cells each way.
    const int largest = 4 * settings.fieldParameters.blockSize;  // the I block's side
    const int cellsX = textureWidthX / CellPixels, cellsY = textureHeightY / CellPixels;
    if (cellsX < largest || cellsY < largest) {
        throw std::invalid_argument("Block preview of " + std::to_string(cellsX) + " x " + std::to_string(cellsY) +
                                    " cells is smaller than the largest block (" + std::to_string(largest) + " cells)");
    }
    if (buffer.size() != static_cast<std::size_t>(textureWidthX) * static_cast<std::size_t>(textureHeightY)) {
        throw std::invalid_argument("The preview buffer does not match its texture size");
    }
}

}  // namespace

// All values are whole cells and each division truncates. Apart from rounding, s cancels out of
// the sum, so the corner depends on the preview size and the two side offsets of each axis.
Engine::Vector2Int PreviewLeftCorner(const Block& block, const FieldSettings& fieldSettings) {
    const int s = block.Size;
    return {(s + block.LeftSideOffset - block.RightSideOffset) / 2 - block.LeftSideOffset +
                (fieldSettings.nextFigureWidthX - s) / 2,
            (s + block.TopSideOffset - block.BottomSideOffset) / 2 - block.TopSideOffset +
                (fieldSettings.nextFigureHeightY - s) / 2};
}

void DrawPreviewCells(const CellViewTriangulator& painter, const Block& block, Engine::Vector2Int corner,
                      std::span<Engine::Color32> buffer, int textureWidthX, int textureHeightY) {
    // An empty buffer means Setup has not supplied one yet, so there is nothing to paint into.
    if (buffer.empty()) return;
    constexpr int CellPixels = CellViewTriangulator::CellPixels;
    const int cellsX = textureWidthX / CellPixels, cellsY = textureHeightY / CellPixels;
    for (const Cell* cell : block.Cells) {
        // The flag is read but not cleared here, so the same block can be drawn again after the
        // picture is wiped.
        if (!cell->ViewChanged()) continue;
        const int x = corner.x + cell->index.x, y = corner.y + cell->index.y;
        // Flagged cells may fall outside the preview, and the corner itself may be negative;
        // without this test their pixels would be written outside the buffer or into the wrong
        // row.
        if (x < 0 || y < 0 || x >= cellsX || y >= cellsY) continue;
        painter.TriangulateCell(*cell, buffer.data(), CellViewTriangulator::CellBase(x, y, textureWidthX, textureHeightY),
                                textureWidthX);
    }
}

void NextBlockCellViewTriangulator::Setup(std::span<Engine::Color32> buffer, int textureWidthX, int textureHeightY) {
    // The check throws before any member changes, so a rejected call leaves the previous buffer
    // and sizes in use.
    CheckPreview(fieldSettings_, buffer, textureWidthX, textureHeightY);
    buffer_ = buffer;
    textureWidthX_ = textureWidthX;
    textureHeightY_ = textureHeightY;
}

void NextBlockCellViewTriangulator::DrawCellBlock(const Block& block) {
    const Engine::Vector2Int corner = PreviewLeftCorner(block, fieldSettings_);
    // The corner is published even when the buffer is empty and no pixel is painted.
    leftCornerX = corner.x;
    leftCornerY = corner.y;
    DrawPreviewCells(*this, block, corner, buffer_, textureWidthX_, textureHeightY_);
}

void SwitchBlockCellViewTriangulatorGamma::Setup(std::span<Engine::Color32> buffer, int textureWidthX,
                                                 int textureHeightY) {
    CheckPreview(fieldSettings_, buffer, textureWidthX, textureHeightY);
    buffer_ = buffer;
    textureWidthX_ = textureWidthX;
    textureHeightY_ = textureHeightY;
}

void SwitchBlockCellViewTriangulatorGamma::DrawCellBlock(const Block& block) {
    DrawPreviewCells(*this, block, PreviewLeftCorner(block, fieldSettings_), buffer_, textureWidthX_, textureHeightY_);
}

}  // namespace Veltro::Granulo
