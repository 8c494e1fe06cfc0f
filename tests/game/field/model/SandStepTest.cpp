/*
 * Checks single sand steps against small fields drawn as text, then the side effects of a move on
 * the cells themselves. The table cases build a field from rows, step it once and compare its dump
 * with the expected rows, which covers position and colour but not shade or redraw marks. Those
 * are checked afterwards by reading cells directly, first through a real step and then through
 * CopyFromCell alone. Rows are listed from the top, and CellsMatrix takes the row before the
 * column.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/field/model/AsciiField.h"

namespace Veltro::Granulo::Testing {
namespace {

using Rows = std::vector<std::string>;

// The name becomes part of the test name, so it must be unique and made of letters and digits.
// Both pictures need the same size.
struct SandCase {
    const char* name;
    Rows before;
    Rows after;  // after one sand step
};
// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const SandCase& c, std::ostream* os) { *os << c.name; }

class SandStepCases : public ::testing::TestWithParam<SandCase> {};

TEST_P(SandStepCases, OneStep) {
    const SandCase& c = GetParam();
    AsciiField field(c.before);
    field->SandStep();
    EXPECT_EQ(Dump(*field), c.after);
    // A case whose pictures are equal thus also checks that the flag stays false.
    EXPECT_EQ(field->sandWasMoved, c.before != c.after);
}

// OrthogonalContactBlocked and SameColourMayTouch share one shape: a 1 at the top left and a grain
// below it to the right. If that grain is a 2, the cell under the 1 would touch it sideways and
// the 1 stays; if it is a 1, the grain drops and the bottom row reads 11.
INSTANTIATE_TEST_SUITE_P(
    Rules, SandStepCases,
    ::testing::Values(
        SandCase{"FallsOneRow", {"..1..", ".....", "....."}, {".....", "..1..", "....."}},
        SandCase{"BottomRowStays", {".....", "..1.."}, {".....", "..1.."}},
        SandCase{"DownLeftPreferred", {"..1..", "..#.."}, {".....", ".1#.."}},
        SandCase{"DownRightWhenLeftIsWall", {".#1..", "..#.."}, {".#...", "..#1."}},
        // The left cell beside another colour fails, so the grain goes right.
        SandCase{"DownLeftNeedsLeftNeighbour", {"2.1..", "..#.."}, {".....", "2.#1."}},
        SandCase{"RestingPileStays", {".111.", "#111#"}, {".111.", "#111#"}},
        SandCase{"ColumnFallsAsAWhole", {"..1..", "..1..", "..1..", "....."},
                 {".....", "..1..", "..1..", "..1.."}},
        SandCase{"OrthogonalContactBlocked", {"1....", ".2..."}, {"1....", ".2..."}},
        SandCase{"DiagonalContactAllowed", {"1....", ".....", ".2..."}, {".....", "1....", ".2..."}},
        SandCase{"SameColourMayTouch", {"1....", ".1..."}, {".....", "11..."}},
        SandCase{"WallsDoNotBlock", {"1#...", ".#..."}, {".#...", "1#..."}},
        SandCase{"ItemsDoNotBlockAndDoNotFall", {"1o...", ".o...", "....."}, {".o...", "1o...", "....."}},
        SandCase{"GrainCannotEnterItem", {"..1..", ".ooo."}, {"..1..", ".ooo."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SandStep, EachGrainMovesAtMostOneCellPerStep) {
    // A scan from the top down would meet the same grain again in each row and drop it to the
    // bottom in one step.
    AsciiField field({"1", ".", ".", "."});
    field->SandStep();
    EXPECT_EQ(Dump(*field), (Rows{".", "1", ".", "."}));
    field->SandStep();
    field->SandStep();
    EXPECT_EQ(Dump(*field), (Rows{".", ".", ".", "1"}));
    // The grain already lies in the last row, so the flag left true by the previous step has to be
    // cleared by this one.
    field->SandStep();
    EXPECT_FALSE(field->sandWasMoved);
}

TEST(SandStep, MoveCarriesShadeAndMarksSourceTargetAndNeighbours) {
    AsciiField field({".....", "..1..", ".....", ".....", "....."});
    // Only the shade is set, not the view id, so the 13 expected below (colour 1, shade 3) must be
    // worked out during the move.
    field->CellsMatrix(1, 2)->colorShiftIndex = 3;
    field->SandStep();
    const Cell& moved = *field->CellsMatrix(2, 2);
    EXPECT_EQ(moved.colorShiftIndex, 3);
    EXPECT_EQ(moved.colorViewId, 13);
    EXPECT_EQ(field->CellsMatrix(1, 2)->colorViewId, -1);

    // The 3x3 block around (2,1) covers rows 0 to 2 and the one around (2,2) rows 1 to 3; together
    // they make 12 of the 25 cells. The other 13 must stay unmarked, so the field has to start
    // with clear flags.
    std::set<std::pair<int, int>> expected;
    for (int y = 0; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) expected.insert({x, y});
    for (const Cell* c : field->Cells()) {
        EXPECT_EQ(c->ViewChanged(), expected.count({c->index.x, c->index.y}) == 1)
            << "cell " << c->index.x << "," << c->index.y;
    }
}

TEST(CopyFromCell, CopiesGrainStateOnly) {
    AsciiField field({"...", "...", "..."});
    Cell& source = *field->CellsMatrix(0, 0);
    source.colorId = 4;
    source.isEmpty = false;
    source.colorShiftIndex = 2;
    source.isCompleted = true;
    source.lineColoringAnimationValue = 0.1f;
    source.lineBeforeDisappearingAnimationValue = 0.2f;
    source.lineDisappearingAnimationValue = 0.3f;
    source.landAnimationValue = 0.4f;
    source.disappearingAnimationOffset = 0.5f;
    // Set only on the source, so a flag copied by mistake would show up in the target.
    source.isWall = true;
    source.doesContainItem = true;
    source.wasCheckedForCompleting = true;

    Cell& target = *field->CellsMatrix(1, 1);
    // Differs from the source's 0.5, which tells a kept value from a copied one.
    target.disappearingAnimationOffset = 0.25f;
    target.CopyFromCell(source);

    EXPECT_EQ(target.colorId, 4);
    EXPECT_FALSE(target.isEmpty);
    EXPECT_EQ(target.colorShiftIndex, 2);
    EXPECT_TRUE(target.isCompleted);
    EXPECT_FLOAT_EQ(target.lineColoringAnimationValue, 0.1f);
    EXPECT_FLOAT_EQ(target.lineBeforeDisappearingAnimationValue, 0.2f);
    EXPECT_FLOAT_EQ(target.lineDisappearingAnimationValue, 0.3f);
    EXPECT_FLOAT_EQ(target.landAnimationValue, 0.4f);
    // Colour 4 with shade 2. The source never had its own view id refreshed, so this one is
    // computed for the target.
    EXPECT_EQ(target.colorViewId, 42);
    // Not copied.
    EXPECT_FALSE(target.isWall);
    EXPECT_FALSE(target.doesContainItem);
    EXPECT_FALSE(target.wasCheckedForCompleting);
    EXPECT_FLOAT_EQ(target.disappearingAnimationOffset, 0.25f);
    // Itself and all eight neighbours marked.
    for (const Cell* c : field->Cells()) EXPECT_TRUE(c->ViewChanged());
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
