#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Veltro::Granulo::Testing {

// What the bot sees of a field: its cells (0 empty, -1 wall, else the colour id) and the
// falling block's grains.
struct FieldPicture {
    int width = 0;
    int height = 0;
    std::vector<std::int8_t> cells;  // x + width * y, row 0 at the top

    // From the dump's rows: '.' empty, '#' wall, a digit the colour.
    static FieldPicture FromRows(const std::vector<std::string>& rows);
    std::int8_t At(int x, int y) const { return cells[static_cast<std::size_t>(x + width * y)]; }
};

struct BlockPicture {
    int size = 0;                  // the block's square matrix
    std::vector<std::uint8_t> on;  // y * size + x: a grain of the block
    int colorId = 0;
    int x = 0;  // field position of the matrix's top-left cell
    int y = 0;

    // Clockwise, as the game turns blocks.
    BlockPicture Rotated() const;
    int LeftOffset() const;
    int RightOffset() const;
};

// Where to put the falling block: how many clockwise turns, then the field column of its
// leftmost grain.
struct Placement {
    int turns = 0;
    int left = 0;
    double score = 0;
};

// A greedy player: tries every turn and column, drops the block there in a simple model of
// the sand (a grain keeps away from grains of other colours, falls, then slides), and takes
// the placement that clears a region, else the one whose colour region spans the field
// best without piling up.
class FieldBot {
public:
    Placement Choose(const FieldPicture& field, const BlockPicture& block) const;
    // The placement's value (a cleared region counts most) on a field at rest.
    double Evaluate(const FieldPicture& field, const BlockPicture& block, int left) const;
    // The field once its sand has stopped moving.
    static FieldPicture AtRest(const FieldPicture& field);
};

}  // namespace Veltro::Granulo::Testing
