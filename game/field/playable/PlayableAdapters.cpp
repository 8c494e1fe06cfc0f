/*
 * Answers colour questions from a coloring set and hands block colouring to the field renderer's
 * painter. Lookups outside the set give zero or no value instead of reading past a vector's end.
 */
#include "game/field/playable/PlayableAdapters.h"

namespace Veltro::Granulo {

int ColoringSetBlockColoring::ColorSetCount() const { return static_cast<int>(set_.sets.size()); }

int ColoringSetBlockColoring::ShadeCount(int colorId) const {
    if (colorId < 0 || colorId >= ColorSetCount()) return 0;
    return static_cast<int>(set_.sets[static_cast<std::size_t>(colorId)].colors.size());
}

std::optional<int> ColoringSetBlockColoring::DesignShade(BlockFormType form, int row, int column) const {
    for (const auto& designs : set_.blockFormDesigns) {
        // Only the first design of the first matching, non-empty entry counts; a cell outside it
        // ends the search there, without trying later entries.
        if (designs.blockFormType != form || designs.designs.empty()) continue;
        const auto& rows = designs.designs.front().blockFormDesignRows;
        if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
        const auto& cells = rows[static_cast<std::size_t>(row)].row;
        if (column < 0 || column >= static_cast<int>(cells.size())) return std::nullopt;
        return cells[static_cast<std::size_t>(column)];
    }
    return std::nullopt;
}

void FieldPainterBlockCellPainter::CalculateCellBlockColor(Block& block) const {
    renderer_.Painter().CalculateCellBlockColor(block);
}

}  // namespace Veltro::Granulo
