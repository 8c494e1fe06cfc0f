/*
 * Checks the storage beneath the game rules: links between cells, redraw flags, colour ids for the
 * view, the mapping from cells to texture pixels, the pool that lends cells, and the creators that
 * build fields. A Field borrows its cells from a CellPool and gives them back when destroyed, so
 * the pool is declared first and outlives it. Pool tests follow CurrentItemIndex, the position of
 * the last free cell: capacity - 1 when full and -1 when none is left.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/field/model/FieldCreator.h"
#include "tests/game/field/model/AsciiField.h"

namespace Veltro::Granulo::Testing {
namespace {

// Links that leave the grid share one wall cell whose eight links point to itself. Code walking
// the links therefore needs no null check, but has to stop at the wall by testing for it.
TEST(FieldModel, LinksLeavingTheGridMeetTheSelfLinkedWall) {
    AsciiField field({"...", "...", "..."});
    Cell* wall = &field->WallCell();
    EXPECT_EQ(field->CellsMatrix(0, 1)->upNeighbour, wall);
    EXPECT_EQ(field->CellsMatrix(2, 1)->downNeighbour, wall);
    EXPECT_EQ(field->CellsMatrix(1, 0)->leftNeighbour, wall);
    EXPECT_EQ(field->CellsMatrix(1, 2)->rightNeighbour, wall);
    EXPECT_EQ(field->CellsMatrix(1, 1)->downRightNeighbour, field->CellsMatrix(2, 2));
    EXPECT_EQ(field->CellsMatrix(1, 1)->upLeftNeighbour, field->CellsMatrix(0, 0));
    for (int d = 0; d < 8; ++d) EXPECT_EQ(wall->Neighbour(d), wall);
    EXPECT_TRUE(wall->isWall);
    EXPECT_EQ(wall->colorViewId, 0);
    // Walking any number of links never meets a null.
    const Cell* c = field->CellsMatrix(0, 0);
    // The first step from the corner already reaches the wall; the other nine stay there.
    for (int i = 0; i < 10; ++i) c = c->upLeftNeighbour;
    EXPECT_EQ(c, wall);
}

// A mark flags the cell and the cells its links reach, the outside wall among
// them on the edge, and nothing else; one cell's flag clears alone.
TEST(FieldModel, MarkingACellFlagsExactlyItsLinkedNeighbourhood) {
    // Written as {x, y}: the four corners, cells on the sides and the two inner cells of a 4 x 3
    // grid.
    const int positions[][2] = {{0, 0}, {3, 0}, {0, 2}, {3, 2}, {1, 0}, {0, 1}, {2, 2}, {3, 1}, {1, 1}, {2, 1}};
    for (const auto& p : positions) {
        AsciiField field({"....", "....", "...."});
        // Flags left from building the field would hide which ones the mark sets.
        field.ClearRedrawFlags();
        Cell& cell = *field->CellsMatrix(p[1], p[0]);
        cell.MarkNeighbourhoodFlags();
        // A set, because an edge cell reaches the same wall through several links. For the corner
        // (0, 0) it holds the cell, three neighbours and the wall.
        std::set<const Cell*> expected{&cell};
        for (int d = 0; d < 8; ++d) expected.insert(cell.Neighbour(d));
        const std::string at = std::to_string(p[0]) + "," + std::to_string(p[1]);
        for (const Cell* c : field->Cells()) EXPECT_EQ(c->ViewChanged(), expected.count(c) == 1) << at;
        EXPECT_EQ(field->WallCell().ViewChanged(), expected.count(&field->WallCell()) == 1) << at;
        cell.ClearViewChanged();
        EXPECT_FALSE(cell.ViewChanged()) << at;
        // Shows that clearing one cell's flag leaves its neighbours flagged; at a side edge one of
        // the two is the wall.
        EXPECT_TRUE(cell.rightNeighbour->ViewChanged() || cell.leftNeighbour->ViewChanged()) << at;
    }
}

// Walls give 0 and empty cells -1, whatever their shift; colour 2 with shift 3 gives 23.
TEST(FieldModel, ColorViewIdOfWallEmptyAndGrain) {
    AsciiField field({"#.2"});
    field->CellsMatrix(0, 2)->colorShiftIndex = 3;
    for (Cell* c : field->Cells()) c->UpdateColorViewId();
    EXPECT_EQ(field->CellsMatrix(0, 0)->colorViewId, 0);
    EXPECT_EQ(field->CellsMatrix(0, 1)->colorViewId, -1);
    EXPECT_EQ(field->CellsMatrix(0, 2)->colorViewId, 23);
}

// A cell is 8 x 8 pixels, numbered from its top left, while texture rows start at the bottom. The
// top left cell's pixel 0 thus lies in texture row 23 at 32 * 23 = 736, and its pixel 56, eighth
// row down, at 32 * 16 = 512. Pixel 63 of the bottom right cell ends texture row 0, at 31.
TEST(FieldModel, PixelIndicesCountTextureRowsFromTheBottom) {
    FieldParameters p;
    p.widthX = 4;
    p.heightY = 3;
    CellPool pool(16);
    Field field(p, pool);
    const int w = 32, h = 24;
    ASSERT_EQ(field.viewWidthX(), w);
    ASSERT_EQ(field.viewHeightY(), h);
    const Cell& topLeft = *field.CellsMatrix(0, 0);
    EXPECT_EQ(field.PixelIndex(topLeft, 0), w * (h - 1));
    EXPECT_EQ(field.PixelIndex(topLeft, 7), w * (h - 1) + 7);
    EXPECT_EQ(field.PixelIndex(topLeft, 56), w * (h - 8));
    const Cell& bottomRight = *field.CellsMatrix(2, 3);
    EXPECT_EQ(field.PixelIndex(bottomRight, 63), 31);
    // Every pixel belongs to exactly one cell.
    std::set<int> seen;
    for (const Cell* c : field.Cells())
        for (int k = 0; k < 64; ++k) seen.insert(field.PixelIndex(*c, k));
    // 12 cells times 64 pixels make 768 insertions; 768 distinct values from 0 to 767 leave no gap
    // and no overlap.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(w * h));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), w * h - 1);
}

// The free cells form a stack. Cells handed out beyond the capacity come from the arena, which
// keeps owning them even when a full pool turns them away.
TEST(CellPool, FullPoolDropsAndEmptyPoolMakesNewCellsThatStayOwned) {
    CellPool pool(2);
    Cell* a = pool.Get();
    Cell* b = pool.Get();
    EXPECT_EQ(pool.CurrentItemIndex(), -1);
    Cell* extra = pool.Get();
    EXPECT_NE(extra, a);
    EXPECT_EQ(extra->colorId, -1);
    EXPECT_FALSE(extra->isEmpty || extra->isWall || extra->isCompleted || extra->ViewChanged());
    EXPECT_EQ(pool.Arena().CellCount(), 3);

    a->colorId = 5;
    pool.Return(a);
    EXPECT_EQ(a->colorId, -1);  // reset on return
    pool.Return(b);
    EXPECT_EQ(pool.CurrentItemIndex(), 1);
    extra->colorId = 7;
    pool.Return(extra);  // full: dropped untouched, still owned by the arena
    EXPECT_EQ(pool.CurrentItemIndex(), 1);
    EXPECT_EQ(extra->colorId, 7);
    // Last in, first out: b was returned after a.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    // Empty again: the dropped cell comes back in the constructor state, and the arena
    // does not grow.
    Cell* again = pool.Get();
    EXPECT_EQ(again, extra);
    EXPECT_EQ(again->colorId, -1);
    EXPECT_FALSE(again->isEmpty || again->isWall || again->isCompleted || again->ViewChanged());
    EXPECT_EQ(again->downNeighbour, nullptr);
    EXPECT_EQ(pool.Arena().CellCount(), 3);
    // With no free and no dropped cell left, the arena has to make a fourth one.
    EXPECT_NE(pool.Get(), extra);
    EXPECT_EQ(pool.Arena().CellCount(), 4);

    // Room made ahead: that many more cells come without the arena growing.
    pool.EnsureAvailable(1500);
    const int made = pool.Arena().CellCount();
    for (int i = 0; i < 1500; ++i) pool.Get();
    EXPECT_EQ(pool.Arena().CellCount(), made);
}

// Consecutive addresses keep a walk over the grid local in memory. The second field checks that
// the order in which the first gave its 32 cells back preserves this, since the pool hands them
// out in reverse.
TEST(CellPool, FreshFieldTakesCellsInAddressOrder) {
    CellPool pool(64);
    FieldParameters p;
    p.widthX = 8;
    p.heightY = 4;
    {
        // Scoped so that its destruction returns the cells before the next field is built.
        Field field(p, pool);
        for (int i = 1; i < 32; ++i) EXPECT_EQ(field.Cells()[i], field.Cells()[i - 1] + 1);
    }
    EXPECT_EQ(pool.CurrentItemIndex(), 63);  // all returned
    Field again(p, pool);
    for (int i = 1; i < 32; ++i) EXPECT_EQ(again.Cells()[i], again.Cells()[i - 1] + 1);
}

// Taking 16 of 64 cells leaves index 47. Destroying the field after an explicit return is allowed
// and leaves the index at 63.
TEST(CellPool, ReturnedFieldCellsAreReturnedOnce) {
    CellPool pool(64);
    FieldParameters p;
    p.widthX = 4;
    p.heightY = 4;
    auto field = std::make_unique<Field>(p, pool);
    EXPECT_EQ(pool.CurrentItemIndex(), 63 - 16);
    field->ReturnCellsIntoThePool();
    field.reset();
    EXPECT_EQ(pool.CurrentItemIndex(), 63);
}

// The texture size is the grid size times 8 pixels per cell: 4 x 3 gives 32 x 24. A new field
// starts with empty cells whose view id is already set.
TEST(FieldCreator, KeepsLastFieldAndTextureSize) {
    CellPool pool(64);
    FieldCreator creator(pool, std::make_shared<DeepSearchPathFinder>());
    FieldParameters p;
    p.widthX = 4;
    p.heightY = 3;
    auto field = creator.Create(p);
    EXPECT_EQ(creator.LastField(), field);
    EXPECT_EQ(creator.viewWidthX(), 32);
    EXPECT_EQ(creator.viewHeightY(), 24);
    EXPECT_TRUE(field->CellsMatrix(2, 3)->isEmpty);
    EXPECT_EQ(field->CellsMatrix(2, 3)->colorViewId, -1);
}

// The threshold is strict: 0.5 stays empty and 0.51 becomes a wall. Picture row j lands in field
// row heightY - 1 - j, so j = 2 fills row 0.
TEST(GammaFieldCreator, WallsFromPictureAlphaAboveHalfBottomRowFirst) {
    CellPool pool(64);
    GammaFieldCreator creator(pool, std::make_shared<DeepSearchPathFinder>());
    FieldParameters p;
    p.widthX = 3;
    p.heightY = 3;
    // Picture row 0 is the field's bottom row.
    auto field = creator.Create(p, [](int x, int j) {
        if (j == 0 && x == 0) return 1.0f;
        if (j == 0 && x == 1) return 0.5f;
        if (j == 2 && x == 2) return 0.51f;
        return 0.0f;
    });
    EXPECT_EQ(Dump(*field), (std::vector<std::string>{"..#", "...", "#.."}));
    const Cell& wall = *field->CellsMatrix(2, 0);
    EXPECT_EQ(wall.colorId, 0);
    EXPECT_EQ(wall.colorViewId, 0);
    EXPECT_TRUE(wall.ViewChanged());
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
