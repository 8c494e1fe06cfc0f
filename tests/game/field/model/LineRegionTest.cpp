/*
 * Tests the search for a completed region and its later removal. A region is a group of
 * same-coloured grains, joined also diagonally, that runs from a row's first open cell to a wall
 * on the right. CheckForLineCompletion marks one such region as completed and reports its size and
 * colour; CheckIfHasCompletingAnimation then waits for the marked cells to finish fading and
 * empties them. Calling the second before the first has found something leaves nothing to clear.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/field/model/AsciiField.h"

namespace Veltro::Granulo::Testing {
namespace {

using Rows = std::vector<std::string>;

// Counts the flags in the cells themselves, so the size reported by the event is checked against
// something independent.
int CompletedCount(const Field& field) {
    int n = 0;
    for (const Cell* c : field.Cells()) n += c->isCompleted ? 1 : 0;
    return n;
}

// Stores {cells, colour} per event. The handler captures this, so the object must not be copied or
// moved while subscribed.
struct Reports {
    explicit Reports(Field& f)
        : sub(f.LineWasCompleted.Subscribe([this](int cells, int color) { seen.push_back({cells, color}); })) {}
    std::vector<std::pair<int, int>> seen;
    Tools::Event<int, int>::Subscription sub;
};

// The region takes in whole rows, not just one path across: 3 rows of 80 grains are 240.
TEST(LineRegions, FullWidthBandCountedExactly) {
    Rows rows(6, std::string(80, '.'));
    for (int y = 2; y <= 4; ++y) rows[static_cast<std::size_t>(y)] = std::string(80, '3');
    AsciiField field(rows);
    Reports reports(*field);
    EXPECT_TRUE(field->CheckForLineCompletion());
    EXPECT_EQ(reports.seen, (std::vector<std::pair<int, int>>{{240, 3}}));
    EXPECT_EQ(CompletedCount(*field), 240);
    const Cell& c = *field->CellsMatrix(3, 40);
    EXPECT_EQ(c.lineColoringAnimationValue, 1.0f);
    EXPECT_EQ(c.lineDisappearingAnimationValue, 1.0f);
}

struct RegionCase {
    const char* name;
    Rows rows;
    int expectedCells;  // 0: no region
};
// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class RegionCases : public ::testing::TestWithParam<RegionCase> {};

// The return value, the single report and the number of marked cells have to agree; a failed
// search reports nothing and marks nothing.
TEST_P(RegionCases, Check) {
    const RegionCase& c = GetParam();
    AsciiField field(c.rows);
    Reports reports(*field);
    EXPECT_EQ(field->CheckForLineCompletion(), c.expectedCells > 0);
    if (c.expectedCells > 0) {
        ASSERT_EQ(reports.seen.size(), 1u);
        EXPECT_EQ(reports.seen[0].first, c.expectedCells);
        EXPECT_EQ(CompletedCount(*field), c.expectedCells);
    } else {
        EXPECT_TRUE(reports.seen.empty());
        EXPECT_EQ(CompletedCount(*field), 0);
    }
}

// The bottom row cannot start a region, so OnlyInBottomRow fails, but its grains count once
// reached from above: 1 + 5 = 6. In the last case the row's first open cell is the empty column 1,
// so the grain in column 2 starts nothing, although a wall is on its right.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RegionCases,
    ::testing::Values(
        RegionCase{"NotTouchingLeftBoundary", {".....", ".1111", "....."}, 0},
        RegionCase{"NotReachingRightWall", {".....", "1111.", "....."}, 0},
        RegionCase{"OnlyInBottomRow", {".....", ".....", "11111"}, 0},
        RegionCase{"BrokenByOtherColour", {".....", "11211", "....."}, 0},
        RegionCase{"DiagonalStaircase", {"1....", ".1...", "..1..", "...1.", "....1", "....."}, 5},
        RegionCase{"WindingRegion", {"111..", "..1..", "..111", "....."}, 7},
        RegionCase{"ReachesFromBottomRowUp", {".....", "1....", "11111"}, 6},
        // Shaped fields: the start is the row's first open cell; any wall on the right ends it.
        RegionCase{"RowOfWallsSkippedBandAfterWalls", {"#####", "##111", "#...."}, 3},
        RegionCase{"GrainBesideInnerWall", {"#1#..", "#...."}, 1},
        RegionCase{"RegionTouchingInnerWall", {"11#..", "....."}, 2},
        RegionCase{"InnerWallRowNotStartingAtFirstOpenCell", {"#.1#.", "#...."}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A marked region stays in the grid until cleared, yet it is not reported again: the second check
// moves on to row 3, and the third finds nothing.
TEST(LineRegions, TwoRegionsOnePerCheckTopmostFirst) {
    AsciiField field({".....", "22222", ".....", "11111", "....."});
    Reports reports(*field);
    EXPECT_TRUE(field->CheckForLineCompletion());
    EXPECT_TRUE(field->CheckForLineCompletion());
    EXPECT_FALSE(field->CheckForLineCompletion());
    EXPECT_EQ(reports.seen, (std::vector<std::pair<int, int>>{{5, 2}, {5, 1}}));
}

// The visited flags belong to the search. The second call finds no further region and so ends by
// clearing them.
TEST(LineRegions, CheckFlagsClearedAfterFailureKeptAfterSuccess) {
    AsciiField field({"1111.", "22222", "....."});
    EXPECT_TRUE(field->CheckForLineCompletion());
    // The failed search of row 0 left its flags; the found region is flagged too.
    EXPECT_TRUE(field->CellsMatrix(0, 0)->wasCheckedForCompleting);
    EXPECT_TRUE(field->CellsMatrix(1, 0)->wasCheckedForCompleting);
    EXPECT_FALSE(field->CheckForLineCompletion());
    for (const Cell* c : field->Cells()) EXPECT_FALSE(c->wasCheckedForCompleting);
}

// Marking must not depend on a subscriber to the event.
TEST(LineRegions, FoundWithoutListener) {
    AsciiField field({"11111", "....."});
    EXPECT_TRUE(field->CheckForLineCompletion());
    EXPECT_EQ(CompletedCount(*field), 5);
}

// The region has six cells, five in row 0 and one in row 1. A single value above zero holds back
// the whole clearing; zero or less counts as finished.
TEST(LineRegions, ClearingWaitsForTheAnimationThenEmptiesInOneCall) {
    AsciiField field({"11111", "1....", "....."});
    ASSERT_TRUE(field->CheckForLineCompletion());
    EXPECT_TRUE(field->CheckIfHasCompletingAnimation());
    EXPECT_TRUE(field->isPlayingCompletingAnimation);
    EXPECT_EQ(Dump(*field)[0], "11111");
    for (Cell* c : field->Cells()) {
        if (c->isCompleted) c->lineDisappearingAnimationValue = 0.0f;
    }
    field->CellsMatrix(1, 0)->lineDisappearingAnimationValue = 0.01f;  // one still runs
    EXPECT_TRUE(field->CheckIfHasCompletingAnimation());
    field->CellsMatrix(1, 0)->lineDisappearingAnimationValue = -0.1f;
    // Afterwards a set flag can come just from the clearing. Cell (1, 2) touches the cleared (0,
    // 1) diagonally, while (3, 2) has no cleared neighbour.
    field.ClearRedrawFlags();
    EXPECT_FALSE(field->CheckIfHasCompletingAnimation());
    EXPECT_FALSE(field->isPlayingCompletingAnimation);
    EXPECT_EQ(Dump(*field), (Rows{".....", ".....", "....."}));
    EXPECT_EQ(CompletedCount(*field), 0);
    EXPECT_EQ(field->CellsMatrix(0, 2)->colorViewId, -1);
    EXPECT_TRUE(field->CellsMatrix(2, 1)->ViewChanged());  // neighbour of a cleared cell
    EXPECT_FALSE(field->CellsMatrix(2, 3)->ViewChanged());
}

// The finder is shared with the test so that its capacity can be read once the field exists.
TEST(LineRegions, StackCoversFieldsLargerThanTheDefault) {
    FieldParameters p;
    p.widthX = 150;
    p.heightY = 100;  // 15000 cells
    CellPool pool(16000);
    auto finder = std::make_shared<DeepSearchPathFinder>();
    Field field(p, pool, finder);
    EXPECT_GE(finder->Capacity(), 15000);
    // One colour everywhere but the last column: the search visits every grain and fails.
    for (Cell* c : field.Cells()) {
        if (c->index.x == p.widthX - 1) continue;
        c->isEmpty = false;
        c->colorId = 1;
    }
    // One region of 149 * 100 = 14900 grains starts at the left but stops short of the right wall,
    // so the search has to exhaust it before giving up.
    EXPECT_FALSE(field.CheckForLineCompletion());
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
