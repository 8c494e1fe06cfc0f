/*
 * Renders a field as text, one string per row, and names a block form by its letter.
 */
#include "game/field/model/FieldDump.h"

#include "game/field/model/Field.h"

namespace Veltro::Granulo {

std::vector<std::string> FieldRows(const Field& field) {
    std::vector<std::string> rows(static_cast<std::size_t>(field.heightY), std::string(static_cast<std::size_t>(field.widthX), '.'));
    for (int y = 0; y < field.heightY; ++y) {
        for (int x = 0; x < field.widthX; ++x) {
            const Cell& c = *field.CellsMatrix(y, x);
            char& out = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // Walls come first because they are marked non-empty too and would otherwise print a
            // digit; colour id 12 prints as '2'.
            if (c.isWall) out = '#';
            else if (!c.isEmpty) out = static_cast<char>('0' + (c.colorId % 10));
        }
    }
    return rows;
}

const char* FormName(BlockFormType form) {
    static constexpr const char* names[] = {"I", "O", "T", "S", "Z", "J", "L"};
    const int i = static_cast<int>(form);
    // A form value outside 0 to 6 gives "?".
    return i >= 0 && i < 7 ? names[i] : "?";
}

}  // namespace Veltro::Granulo
