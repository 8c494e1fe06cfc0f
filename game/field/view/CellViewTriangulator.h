#pragma once
#include "game/field/model/Cell.h"
#include "game/field/view/CellColoringSet.h"
#include "platform/core/Math.h"

namespace Veltro::Granulo {

// Paints cells as 8 x 8 pixel squares into an RGBA buffer whose rows count
// from the bottom. The base of a cell is the index of its top-left pixel;
// pixel k = 8r + c lies at base + c - stride * r.
class CellViewTriangulator {
public:
    static constexpr int CellPixels = 8;

    void SetCellColoringSet(const CellColoringSet& set) { coloringSet_ = &set; }
    const CellColoringSet* GetCellColoringSet() const { return coloringSet_; }

    // The cell's shade colour; white for colour id -1 or a shade the set lacks.
    Engine::Color32 OwnColor(const Cell& cell) const;
    // Colour of a cell outside animations: item, grain or wall, outline or clear.
    Engine::Color32 StaticColor(const Cell& cell, bool outline) const;
    // Writes all 64 pixels of the cell from cell.color, bevelling the corners
    // against the neighbours' colours when the set asks for round sand.
    void TriangulateCell(const Cell& cell, Engine::Color32* pixels, int base, int stride) const;

    // Base index of cell (x, y), y from the top, in a picture of the given pixel size.
    static int CellBase(int x, int y, int pictureWidth, int pictureHeight) {
        return x * CellPixels + pictureWidth * (pictureHeight - y * CellPixels - 1);
    }

protected:
    const CellColoringSet* coloringSet_ = nullptr;
};

}  // namespace Veltro::Granulo
