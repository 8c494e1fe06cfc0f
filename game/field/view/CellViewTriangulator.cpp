#include "game/field/view/CellViewTriangulator.h"

#include "game/field/model/Constants.h"

namespace Veltro::Granulo {

Engine::Color32 CellViewTriangulator::OwnColor(const Cell& cell) const {
    if (cell.colorId < 0 || static_cast<std::size_t>(cell.colorId) >= coloringSet_->sets.size()) {
        return Color32Constants::White;
    }
    const auto& shades = coloringSet_->sets[static_cast<std::size_t>(cell.colorId)].colors;
    if (cell.colorShiftIndex < 0 || static_cast<std::size_t>(cell.colorShiftIndex) >= shades.size()) {
        return Color32Constants::White;
    }
    return shades[static_cast<std::size_t>(cell.colorShiftIndex)];
}

Engine::Color32 CellViewTriangulator::StaticColor(const Cell& cell, bool outline) const {
    if (cell.doesContainItem) return coloringSet_->debugColor;
    if (!cell.isEmpty) return OwnColor(cell);
    if (outline && cell.HasAnyNeighbourWithSand()) return coloringSet_->sandOutlineColor;
    return Color32Constants::Clear;
}

void CellViewTriangulator::TriangulateCell(const Cell& cell, Engine::Color32* pixels, int base, int stride) const {
    const Engine::Color32 body = cell.color;
    Engine::Color32 tl = body, tr = body, bl = body, br = body;
    if (coloringSet_->needRoundSand) {
        const int id = cell.colorViewId;
        const Cell& u = *cell.upNeighbour;
        const Cell& d = *cell.downNeighbour;
        const Cell& l = *cell.leftNeighbour;
        const Cell& r = *cell.rightNeighbour;
        const Cell& ul = *cell.upLeftNeighbour;
        const Cell& ur = *cell.upRightNeighbour;
        const Cell& dl = *cell.downLeftNeighbour;
        const Cell& dr = *cell.downRightNeighbour;
        if (id != l.colorViewId && id != ul.colorViewId && id != u.colorViewId && (!u.isEmpty || ul.isEmpty) &&
            (l.colorId != cell.colorId || l.colorId == u.colorId)) {
            tl = u.color;
        }
        if (id != r.colorViewId && id != ur.colorViewId && id != u.colorViewId && (!u.isEmpty || ur.isEmpty) &&
            (r.colorId != cell.colorId || r.colorId == u.colorId)) {
            tr = u.color;
        }
        if (id != l.colorViewId && id != d.colorViewId && id != dl.colorViewId &&
            (cell.isEmpty || d.colorViewId == l.colorViewId)) {
            bl = l.color;
        }
        if (id != r.colorViewId && id != d.colorViewId && id != dr.colorViewId &&
            (cell.isEmpty || d.colorViewId == r.colorViewId)) {
            br = r.color;
        }
    }
    Engine::Color32* row = pixels + base;
    row[0] = tl, row[1] = tl, row[2] = body, row[3] = body, row[4] = body, row[5] = body, row[6] = tr, row[7] = tr;
    row -= stride;
    row[0] = tl, row[1] = body, row[2] = body, row[3] = body, row[4] = body, row[5] = body, row[6] = body, row[7] = tr;
    for (int r = 2; r < 6; ++r) {
        row -= stride;
        for (int c = 0; c < 8; ++c) row[c] = body;
    }
    row -= stride;
    row[0] = bl, row[1] = body, row[2] = body, row[3] = body, row[4] = body, row[5] = body, row[6] = body, row[7] = br;
    row -= stride;
    row[0] = bl, row[1] = bl, row[2] = body, row[3] = body, row[4] = body, row[5] = body, row[6] = br, row[7] = br;
}

}  // namespace Veltro::Granulo
