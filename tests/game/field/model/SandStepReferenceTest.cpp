// The sand step against a direct reading of its rules through the cell API,
// on random fields of walls, items and several colours, over many steps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/game/field/model/AsciiField.h"

namespace Veltro::Granulo::Testing {
namespace {

using Rows = std::vector<std::string>;

// Bottom row up, right to left: down, else down-left with left, else
// down-right with right.
bool ReferenceSandStep(Field& field) {
    // Works in place on the live field. Going bottom up, a grain lands in a row already visited,
    // so it moves at most one cell a step, and a whole column can fall because each lower grain
    // has left before the one above asks. Going right to left settles who wins when two grains
    // could slide into the same gap.
    bool moved = false;
    for (int y = field.heightY - 1; y >= 0; --y) {
        for (int x = field.widthX - 1; x >= 0; --x) {
            // Neighbours are dereferenced without a null check, so cells on the border must have
            // neighbour objects as well.
            Cell& cell = *field.CellsMatrix(y, x);
            if (!cell.IsGrain()) continue;
            const int c = cell.colorId;
            Cell* target = nullptr;
            // The grain's colour goes into the question because an empty cell may still refuse a
            // grain that would touch another colour. A slide also asks the cell beside the grain,
            // so a grain cannot cut a corner.
            if (cell.downNeighbour->CanBecomeSand(c)) target = cell.downNeighbour;
            else if (cell.downLeftNeighbour->CanBecomeSand(c) && cell.leftNeighbour->CanBecomeSand(c))
                target = cell.downLeftNeighbour;
            else if (cell.downRightNeighbour->CanBecomeSand(c) && cell.rightNeighbour->CanBecomeSand(c))
                target = cell.downRightNeighbour;
            if (!target) continue;
            // Copy first: emptying the source before this would lose the grain.
            target->CopyFromCell(cell);
            cell.SetEmpty();
            moved = true;
        }
    }
    return moved;
}

// Each character draws p from 0 to 99: 0 to 3 gives a wall, 4 to 6 an item, 7 to 54 a grain, and
// the rest stay empty, so about 48 cells in 100 hold sand. A colour is written as one digit, so
// colours must lie between 1 and 9.
Rows RandomRows(std::mt19937& rng, int width, int height, int colours) {
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> colour(1, colours);
    Rows rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (auto& row : rows) {
        for (char& ch : row) {
            const int p = pick(rng);
            if (p < 4) ch = '#';
            else if (p < 7) ch = 'o';
            else if (p < 55) ch = static_cast<char>('0' + colour(rng));
        }
    }
    return rows;
}

// Distinct shade, completion and animation values per cell.
void Decorate(Field& field, unsigned seed) {
    // The generator is local, so two fields of one size decorated with the same seed get equal
    // values cell for cell.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> shade(0, 9);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    for (Cell* c : field.Cells()) {
        c->colorShiftIndex = shade(rng);
        c->isCompleted = shade(rng) == 0;
        c->lineColoringAnimationValue = value(rng);
        c->lineBeforeDisappearingAnimationValue = value(rng);
        c->lineDisappearingAnimationValue = value(rng);
        c->landAnimationValue = value(rng);
        c->disappearingAnimationOffset = value(rng);
        // The view id depends on colour and shade, so it is refreshed after the shade changes.
        c->UpdateColorViewId();
    }
}

// An ASSERT leaves only this function, at the first difference, so callers must look at
// HasFatalFailure themselves. Floats are compared exactly because a move should carry them over
// unchanged.
void ExpectSameCells(const Field& actual, const Field& expected, const std::string& where) {
    for (int y = 0; y < actual.heightY; ++y) {
        for (int x = 0; x < actual.widthX; ++x) {
            const Cell& a = *actual.CellsMatrix(y, x);
            const Cell& e = *expected.CellsMatrix(y, x);
            const std::string at = where + " cell " + std::to_string(x) + "," + std::to_string(y);
            ASSERT_EQ(a.colorId, e.colorId) << at;
            ASSERT_EQ(a.isEmpty, e.isEmpty) << at;
            ASSERT_EQ(a.isWall, e.isWall) << at;
            ASSERT_EQ(a.doesContainItem, e.doesContainItem) << at;
            ASSERT_EQ(a.isCompleted, e.isCompleted) << at;
            ASSERT_EQ(a.ViewChanged(), e.ViewChanged()) << at;
            ASSERT_EQ(a.colorViewId, e.colorViewId) << at;
            ASSERT_EQ(a.colorShiftIndex, e.colorShiftIndex) << at;
            ASSERT_EQ(a.lineColoringAnimationValue, e.lineColoringAnimationValue) << at;
            ASSERT_EQ(a.lineBeforeDisappearingAnimationValue, e.lineBeforeDisappearingAnimationValue) << at;
            ASSERT_EQ(a.lineDisappearingAnimationValue, e.lineDisappearingAnimationValue) << at;
            ASSERT_EQ(a.landAnimationValue, e.landAnimationValue) << at;
            ASSERT_EQ(a.disappearingAnimationOffset, e.disappearingAnimationOffset) << at;
        }
    }
    // The outside wall is not among the cells walked above, so its redraw mark needs its own
    // check.
    ASSERT_EQ(actual.WallCell().ViewChanged(), expected.WallCell().ViewChanged()) << where << " outside wall";
}

// Gives the grains of colour `from` in rows firstRow and below the colour id `to`.
void Recolour(Field& field, int from, int to, int firstRow) {
    for (Cell* c : field.Cells()) {
        // Rows count downwards: with firstRow 12 in a field of 16 rows, rows 12 to 15 are
        // recoloured.
        if (c->index.y < firstRow || !c->IsGrain() || c->colorId != from) continue;
        c->colorId = to;
        c->UpdateColorViewId();
    }
}

struct Recolouring {
    // A `from` of 0 means no recolouring, which is what the default argument gives.
    int from = 0, to = 0, firstRow = 0;
};

void RunAgainstReference(int width, int height, int colours, unsigned seed, int steps, Recolouring recolour = {}) {
    std::mt19937 rng(seed);
    const Rows rows = RandomRows(rng, width, height, colours);
    AsciiField actual(rows);
    AsciiField expected(rows);
    Decorate(*actual, seed);
    Decorate(*expected, seed);
    // The drawn rows can only spell one-digit colours, so larger and negative ids are put in
    // afterwards, alike in both fields.
    if (recolour.from != 0) {
        Recolour(*actual, recolour.from, recolour.to, recolour.firstRow);
        Recolour(*expected, recolour.from, recolour.to, recolour.firstRow);
    }
    for (int step = 0; step < steps; ++step) {
        const std::string where = std::to_string(width) + "x" + std::to_string(height) + " seed " +
                                  std::to_string(seed) + " step " + std::to_string(step);
        // Cleared before each step, so the comparison sees the marks of this step alone and not
        // those piled up earlier.
        actual.ClearRedrawFlags();
        expected.ClearRedrawFlags();
        actual->SandStep();
        const bool moved = ReferenceSandStep(*expected);
        ASSERT_EQ(actual->sandWasMoved, moved) << where;
        ExpectSameCells(*actual, *expected, where);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(SandStepReference, RandomFieldsMatchTheRulesCellForCell) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // 1 + seed % 4 cycles through 2, 3, 4 and 1, so the 40 seeds give ten fields for each
        // number of colours.
        RunAgainstReference(12, 16, 1 + static_cast<int>(seed % 4), seed, 20);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(SandStepReference, NarrowAndFlatFieldsMatchTheRules) {
    // Width, then height. A field one cell wide leaves no room to slide, one row high leaves
    // nowhere to fall, and in 1x1 all neighbours lie outside.
    const int sizes[][2] = {{1, 1}, {1, 6}, {2, 5}, {3, 3}, {6, 1}, {7, 2}};
    unsigned seed = 100;
    for (const auto& s : sizes) {
        for (int k = 0; k < 8; ++k, ++seed) {
            RunAgainstReference(s[0], s[1], 3, seed, 8);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(SandStepReference, DefaultSizeFieldMatchesTheRules) {
    RunAgainstReference(80, 140, 3, 7, 30);
}

// Colour ids far apart or past what a byte holds, from the top or only in the
// lower rows (so a step meets them halfway up).
TEST(SandStepReference, LargeAndNegativeColourIdsMatchTheRules) {
    // With {2, 254, 8} colour 2 becomes 254 in rows 8 to 15 and stays 2 above, so grains that
    // began alike now count as different colours.
    const Recolouring cases[] = {{2, 1000, 0}, {1, -7, 0}, {3, 253, 0}, {2, 254, 8}, {1, 70000, 12}};
    unsigned seed = 300;
    for (const Recolouring& r : cases) {
        for (int k = 0; k < 4; ++k, ++seed) {
            RunAgainstReference(12, 16, 3, seed, 20, r);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// Every target and side of a grain over a mixed floor, both diagonals free.
TEST(SandStepReference, SlidesBetweenColoursMarkTheUnionOfBothNeighbourhoods) {
    // The lower row is handled first: its three grains drop to the bottom before the 1 and the 2
    // standing on walls look for a way down.
    const Rows rows = {"..........", "...1..2...", "..2#.1#1..", ".........."};
    AsciiField actual(rows);
    AsciiField expected(rows);
    actual->SandStep();
    ASSERT_TRUE(ReferenceSandStep(*expected));
    ExpectSameCells(*actual, *expected, "mixed floor");
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
