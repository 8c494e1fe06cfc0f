/*
 * Chooses a cell's colour from its state and spreads the colour stored in cell.color over 8 x 8
 * pixels, with optional cut corners. Corners read the neighbours' stored colours, so those have to
 * be current before any cell is painted.
 */
#include "game/field/view/CellViewTriangulator.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "game/field/model/Constants.h"

namespace Veltro::Granulo {

namespace {

// Rows are copied as raw 32-bit words, which needs a colour to be exactly four bytes.
static_assert(sizeof(Engine::Color32) == sizeof(std::uint32_t));

// Eight pixels of one row: p0 p1, four body pixels, p6 p7, stored at once.
inline void StoreRow(Engine::Color32* dst, Engine::Color32 p0, Engine::Color32 p1, Engine::Color32 body,
                     Engine::Color32 p6, Engine::Color32 p7) {
    const std::uint32_t b = std::bit_cast<std::uint32_t>(body);
    const std::uint32_t row[8] = {std::bit_cast<std::uint32_t>(p0), std::bit_cast<std::uint32_t>(p1), b, b, b, b,
                                  std::bit_cast<std::uint32_t>(p6), std::bit_cast<std::uint32_t>(p7)};
    std::memcpy(dst, row, sizeof row);
}

}  // namespace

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
    // An item wins over everything else, so its cell shows debugColor even when isEmpty is set.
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
        // All eight neighbour pointers are followed without a test, so cells at an edge need real
        // neighbours too.
        const Cell& u = *cell.upNeighbour;
        const Cell& d = *cell.downNeighbour;
        const Cell& l = *cell.leftNeighbour;
        const Cell& r = *cell.rightNeighbour;
        const Cell& ul = *cell.upLeftNeighbour;
        const Cell& ur = *cell.upRightNeighbour;
        const Cell& dl = *cell.downLeftNeighbour;
        const Cell& dr = *cell.downRightNeighbour;
        // An upper corner is cut when the view id differs from the side, diagonal and upper
        // neighbours, and takes the upper colour. An empty upper cell beside a filled diagonal one
        // blocks the cut.
        if (id != l.colorViewId && id != ul.colorViewId && id != u.colorViewId && (!u.isEmpty || ul.isEmpty) &&
            (l.colorId != cell.colorId || l.colorId == u.colorId)) {
            tl = u.color;
        }
        if (id != r.colorViewId && id != ur.colorViewId && id != u.colorViewId && (!u.isEmpty || ur.isEmpty) &&
            (r.colorId != cell.colorId || r.colorId == u.colorId)) {
            tr = u.color;
        }
        // Lower corners take the side neighbour's colour. A filled cell also needs matching side
        // and lower ids: id 3 with 5 at the left, below and diagonally is cut, but with 7 below it
        // stays square.
        if (id != l.colorViewId && id != d.colorViewId && id != dl.colorViewId &&
            (cell.isEmpty || d.colorViewId == l.colorViewId)) {
            bl = l.color;
        }
        if (id != r.colorViewId && id != d.colorViewId && id != dr.colorViewId &&
            (cell.isEmpty || d.colorViewId == r.colorViewId)) {
            br = r.color;
        }
    }
    // Each corner is three pixels, two in the outer row and one in the next. Subtracting the
    // stride moves down the picture.
    Engine::Color32* row = pixels + base;
    StoreRow(row, tl, tl, body, tr, tr);
    row -= stride;
    StoreRow(row, tl, body, body, body, tr);
    for (int r = 2; r < 6; ++r) {
        row -= stride;
        StoreRow(row, body, body, body, body, body);
    }
    row -= stride;
    StoreRow(row, bl, body, body, body, br);
    row -= stride;
    StoreRow(row, bl, bl, body, br, br);
}

}  // namespace Veltro::Granulo
