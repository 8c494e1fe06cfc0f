/*
 * Turns rows of text into a field and back, so tests can write a state as a picture and compare
 * the result as one. The constructor sizes the field from the rows, paints it and clears the
 * redraw flags, so flags seen later come from the test's own steps.
 */
#include "tests/game/field/model/AsciiField.h"

#include "platform/core/Random.h"

namespace Veltro::Granulo::Testing {

AsciiField::AsciiField(const std::vector<std::string>& rows, FieldParameters parameters) {
    // Fixed seed, so random choices repeat between runs.
    Engine::Random::InitState(12345);
    outside.MakeSharedEmpty();
    // The rows override the size in the parameters. There must be at least one row, and the rest
    // must be as long as the first, because Paint reads them by field width.
    parameters.heightY = static_cast<int>(rows.size());
    parameters.widthX = static_cast<int>(rows.front().size());
    field = std::make_shared<Field>(parameters, pool);
    Paint(*field, rows);
    ClearRedrawFlags();
}

// The field goes while the pool and the shared empty cell still exist.
AsciiField::~AsciiField() { field.reset(); }

std::shared_ptr<Block> AsciiField::MakeBlock(BlockFormType form, int colorId, Engine::Vector2Int index, int blockSize) {
    auto block = std::make_shared<Block>(form, blockSize, colorId, pool, outside);
    block->Index = index;
    return block;
}

void AsciiField::ClearRedrawFlags() const {
    for (Cell* c : field->Cells()) c->ClearViewChanged();
    field->WallCell().ClearViewChanged();
}

// Overwrites the flags and colour of each cell, so it can also repaint a field already in use.
void Paint(Field& field, const std::vector<std::string>& rows) {
    for (int y = 0; y < field.heightY; ++y) {
        for (int x = 0; x < field.widthX; ++x) {
            Cell& c = *field.CellsMatrix(y, x);
            const char ch = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            c.isWall = ch == '#';
            c.doesContainItem = ch == 'o';
            c.isEmpty = ch == '.';
            // '7' gives colour 7; an item is not empty but carries the empty colour id.
            c.colorId = ch == '#' ? Cell::WallColorId : (ch >= '1' && ch <= '9' ? ch - '0' : Cell::EmptyColorId);
            c.UpdateColorViewId();
        }
    }
}

std::vector<std::string> Dump(const Field& field) {
    std::vector<std::string> rows;
    for (int y = 0; y < field.heightY; ++y) {
        std::string row;
        for (int x = 0; x < field.widthX; ++x) {
            const Cell& c = *field.CellsMatrix(y, x);
            // Walls and items are tested first, as they are not empty and would otherwise print as
            // digits. Colours 1 to 9 fit one character.
            if (c.isWall) row += '#';
            else if (c.doesContainItem) row += 'o';
            else if (c.isEmpty) row += '.';
            else row += static_cast<char>('0' + c.colorId);
        }
        rows.push_back(row);
    }
    return rows;
}

// Prints the full square matrix, including empty margins around the shape.
std::vector<std::string> DumpBlock(const Block& block) {
    std::vector<std::string> rows;
    for (int y = 0; y < block.Size; ++y) {
        std::string row;
        for (int x = 0; x < block.Size; ++x) {
            const Cell* c = block.CellsMatrix(y, x);
            row += c->isEmpty ? '.' : static_cast<char>('0' + c->colorId);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace Veltro::Granulo::Testing
