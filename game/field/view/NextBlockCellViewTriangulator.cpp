#include "game/field/view/NextBlockCellViewTriangulator.h"

#include <stdexcept>
#include <string>

namespace Veltro::Granulo {

void NextBlockCellViewTriangulator::Setup(std::span<Engine::Color32> buffer, int textureWidthX, int textureHeightY) {
    const int largest = 4 * fieldSettings_.fieldParameters.blockSize;  // the I block's side
    const int cellsX = textureWidthX / CellPixels, cellsY = textureHeightY / CellPixels;
    if (cellsX < largest || cellsY < largest) {
        throw std::invalid_argument("Block preview of " + std::to_string(cellsX) + " x " + std::to_string(cellsY) +
                                    " cells is smaller than the largest block (" + std::to_string(largest) + " cells)");
    }
    if (buffer.size() != static_cast<std::size_t>(textureWidthX) * static_cast<std::size_t>(textureHeightY)) {
        throw std::invalid_argument("The preview buffer does not match its texture size");
    }
    buffer_ = buffer;
    textureWidthX_ = textureWidthX;
    textureHeightY_ = textureHeightY;
}

void NextBlockCellViewTriangulator::DrawCellBlock(const Block& block) {
    const int s = block.Size;
    leftCornerX = (s + block.LeftSideOffset - block.RightSideOffset) / 2 - block.LeftSideOffset +
                  (fieldSettings_.nextFigureWidthX - s) / 2;
    leftCornerY = (s + block.TopSideOffset - block.BottomSideOffset) / 2 - block.TopSideOffset +
                  (fieldSettings_.nextFigureHeightY - s) / 2;
    if (buffer_.empty()) return;
    const int cellsX = textureWidthX_ / CellPixels, cellsY = textureHeightY_ / CellPixels;
    for (const Cell* cell : block.Cells) {
        if (!cell->wasViewChanged) continue;
        const int x = leftCornerX + cell->index.x, y = leftCornerY + cell->index.y;
        if (x < 0 || y < 0 || x >= cellsX || y >= cellsY) continue;
        TriangulateCell(*cell, buffer_.data(), CellBase(x, y, textureWidthX_, textureHeightY_), textureWidthX_);
    }
}

}  // namespace Veltro::Granulo
