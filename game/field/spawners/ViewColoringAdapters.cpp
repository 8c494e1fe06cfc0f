/*
 * Answers the spawners' colour questions from the view's current skin and passes cell colouring on
 * to the field painter. No result is cached, and both adapters hold plain references, so the skin
 * provider and the renderer must outlive them.
 */
#include "game/field/spawners/ViewColoringAdapters.h"

#include "game/field/view/FieldViewRenderer.h"
#include "game/field/view/SandColoringProvider.h"

namespace Veltro::Granulo {

int SandSkinBlockColoring::ColorSetCount() const {
    return static_cast<int>(skins_.CurrentColoringSet().sets.size());
}

int SandSkinBlockColoring::ShadeCount(int colorId) const {
    const auto& sets = skins_.CurrentColoringSet().sets;
    // Ids index the sets directly: with 5 sets, 0 to 4 are known and -1 or 5 give 0 shades.
    if (colorId < 0 || colorId >= static_cast<int>(sets.size())) return 0;
    return static_cast<int>(sets[static_cast<std::size_t>(colorId)].colors.size());
}

std::optional<int> SandSkinBlockColoring::DesignShade(BlockFormType form, int row, int column) const {
    for (const auto& designs : skins_.CurrentColoringSet().blockFormDesigns) {
        // An entry without designs is passed over, so a later entry for the same form can still
        // serve.
        if (designs.blockFormType != form || designs.designs.empty()) continue;
        const auto& rows = designs.designs.front().blockFormDesignRows;
        // A cell outside the chosen design ends the search; later entries are not tried.
        if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
        const auto& cells = rows[static_cast<std::size_t>(row)].row;
        if (column < 0 || column >= static_cast<int>(cells.size())) return std::nullopt;
        return cells[static_cast<std::size_t>(column)];
    }
    return std::nullopt;
}

void FieldRendererBlockCellPainter::CalculateCellBlockColor(Block& block) const {
    renderer_.Painter().CalculateCellBlockColor(block);
}

}  // namespace Veltro::Granulo
