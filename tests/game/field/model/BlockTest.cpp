/*
 * Checks a block on its own: how turning moves its cells, relinks their neighbours and updates its
 * side offsets, and how its cells go back to the pool. The one-cell field serves just to supply
 * the pool, the outside cell and MakeBlock. Where the last argument of MakeBlock is 8, a unit
 * square is 8 x 8 cells; without it a unit is one cell, which lets a shape be compared as a small
 * picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/field/model/Constants.h"
#include "tests/game/field/model/AsciiField.h"

namespace Veltro::Granulo::Testing {
namespace {

using Rows = std::vector<std::string>;

// Holds cell pointers, so equality means the same cells in the same places with the same links,
// not merely an equal picture. The pointers are compared while the block is alive.
struct Snapshot {
    std::vector<Cell*> matrix;
    std::vector<Engine::Vector2Int> indices;
    std::vector<std::array<Cell*, 8>> links;
    bool operator==(const Snapshot&) const = default;
};

// The matrix is read row by row, whereas indices and links follow the order of Cells; a change in
// either order makes two snapshots differ.
Snapshot Take(const Block& b) {
    Snapshot s;
    for (int y = 0; y < b.Size; ++y)
        for (int x = 0; x < b.Size; ++x) s.matrix.push_back(b.CellsMatrix(y, x));
    for (const Cell* c : b.Cells) {
        s.indices.push_back(c->index);
        std::array<Cell*, 8> l{};
        for (int d = 0; d < 8; ++d) l[static_cast<std::size_t>(d)] = c->Neighbour(d);
        s.links.push_back(l);
    }
    return s;
}

// Every link is the adjacent matrix cell, or the outside cell beyond the edge.
void ExpectLinksFollowMatrix(const Block& b, const Cell* outside) {
    for (int y = 0; y < b.Size; ++y) {
        for (int x = 0; x < b.Size; ++x) {
            const Cell* c = b.CellsMatrix(y, x);
            ASSERT_EQ(c->index, (Engine::Vector2Int{x, y}));
            for (int d = 0; d < 8; ++d) {
                const auto dir = Constants::Directions2d9X9[static_cast<std::size_t>(d)];
                const Cell* want = b.IsInBounds(x + dir.x, y + dir.y) ? b.CellsMatrix(y + dir.y, x + dir.x) : outside;
                ASSERT_EQ(c->Neighbour(d), want) << "cell " << x << "," << y << " direction " << d;
            }
        }
    }
}

class BlockForms : public ::testing::TestWithParam<BlockFormType> {};

// Four quarter turns must come full circle. The second half also undoes from the starting
// position, which leaves the block three clockwise turns on, and one more turn has to bring the
// start back.
TEST_P(BlockForms, FourTurnsAndTurnThenUndoGiveBackTheBlock) {
    AsciiField field({"."});
    auto block = field.MakeBlock(GetParam(), 1, {0, 0}, 8);
    const Snapshot start = Take(*block);
    for (int turn = 0; turn < 4; ++turn) {
        block->TryToRotate();
        ExpectLinksFollowMatrix(*block, &field.outside);
    }
    EXPECT_EQ(Take(*block), start);
    block->TryToRotate();
    block->UndoRotate();
    EXPECT_EQ(Take(*block), start);
    block->UndoRotate();
    ExpectLinksFollowMatrix(*block, &field.outside);
    block->TryToRotate();
    EXPECT_EQ(Take(*block), start);
}

// The flat form has one particle cell for each column of unit squares: four for I, two for O and
// three for the others.
TEST_P(BlockForms, ParticleCellsOfTheFlatForm) {
    AsciiField field({"."});
    auto block = field.MakeBlock(GetParam(), 1, {0, 0}, 8);
    int expected = 3;
    if (GetParam() == BlockFormType::I) expected = 4;
    if (GetParam() == BlockFormType::O) expected = 2;
    int found = 0;
    for (const Cell* c : block->CellsForParticles) {
        // Unused slots of CellsForParticles are null.
        if (c == nullptr) continue;
        ++found;
        EXPECT_EQ(c->index.x % 8, 4);  // middle of a unit square's top edge
        EXPECT_FALSE(c->isEmpty);
        // For a form that reaches the matrix's top row, such as O, this link leads to the outside
        // cell, which therefore has to count as empty.
        EXPECT_TRUE(c->upNeighbour->isEmpty);
    }
    EXPECT_EQ(found, expected);
    // The count changes with the orientation, so here it is bounded rather than exact.
    for (int turn = 0; turn < 4; ++turn) {
        block->TryToRotate();
        int n = 0;
        for (const Cell* c : block->CellsForParticles) n += c != nullptr;
        EXPECT_GE(n, 1);  // a standing I has one top
        EXPECT_LE(n, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(All, BlockForms,
                         ::testing::Values(BlockFormType::I, BlockFormType::O, BlockFormType::T, BlockFormType::S,
                                           BlockFormType::Z, BlockFormType::J, BlockFormType::L));

struct TurnCase {
    BlockFormType form;
    std::array<Rows, 4> shapes;  // after 0, 1, 2, 3 clockwise turns
    std::array<std::array<int, 4>, 4> offsets;  // left, right, top, bottom
};

TEST(Block, ShapesAndSideOffsetsPerClockwiseTurn) {
    const TurnCase cases[] = {
        {BlockFormType::I,
         {Rows{"....", "1111", "....", "...."}, Rows{"..1.", "..1.", "..1.", "..1."},
          Rows{"....", "....", "1111", "...."}, Rows{".1..", ".1..", ".1..", ".1.."}},
         {{{0, 3, 1, 1}, {2, 2, 0, 3}, {0, 3, 2, 2}, {1, 1, 0, 3}}}},
        {BlockFormType::T,
         {Rows{".1.", "111", "..."}, Rows{".1.", ".11", ".1."}, Rows{"...", "111", ".1."},
          Rows{".1.", "11.", ".1."}},
         {{{0, 2, 0, 1}, {1, 2, 0, 2}, {0, 2, 1, 2}, {0, 1, 0, 2}}}},
        {BlockFormType::O, {Rows{"11", "11"}, Rows{"11", "11"}, Rows{"11", "11"}, Rows{"11", "11"}},
         {{{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}}}},
    };
    for (const TurnCase& c : cases) {
        AsciiField field({"."});
        auto block = field.MakeBlock(c.form, 1, {0, 0});
        for (int turn = 0; turn < 4; ++turn) {
            SCOPED_TRACE(::testing::Message() << "form " << static_cast<int>(c.form) << " turn " << turn);
            EXPECT_EQ(DumpBlock(*block), c.shapes[static_cast<std::size_t>(turn)]);
            const auto& o = c.offsets[static_cast<std::size_t>(turn)];
            EXPECT_EQ(block->LeftSideOffset, o[0]);
            EXPECT_EQ(block->RightSideOffset, o[1]);
            EXPECT_EQ(block->TopSideOffset, o[2]);
            EXPECT_EQ(block->BottomSideOffset, o[3]);
            block->TryToRotate();
        }
    }
}

// Cells covers the whole square matrix, empty cells included: 24 x 24 = 576 for T, of which four
// unit squares of 64 cells are grains.
TEST(Block, SizesAndCellsPerForm) {
    AsciiField field({"."});
    EXPECT_EQ(field.MakeBlock(BlockFormType::I, 1, {0, 0}, 8)->Size, 32);
    EXPECT_EQ(field.MakeBlock(BlockFormType::O, 1, {0, 0}, 8)->Size, 16);
    auto t = field.MakeBlock(BlockFormType::T, 2, {0, 0}, 8);
    EXPECT_EQ(t->Size, 24);
    EXPECT_EQ(t->Cells.size(), 576u);
    int grains = 0;
    for (const Cell* c : t->Cells) grains += c->isEmpty ? 0 : 1;
    EXPECT_EQ(grains, 4 * 64);
}

// The T takes 3 x 3 = 9 cells from the pool, empty corners included. A second return would put the
// same cells in the pool twice and let two owners share them.
TEST(Block, DisposeTwiceReturnsTheCellsOnce) {
    AsciiField field({"."});
    const int before = field.pool.CurrentItemIndex();
    auto block = field.MakeBlock(BlockFormType::T, 1, {0, 0});
    EXPECT_EQ(field.pool.CurrentItemIndex(), before - 9);
    block->Dispose();
    block->Dispose();
    EXPECT_EQ(field.pool.CurrentItemIndex(), before);
    block.reset();  // destroying a disposed block returns nothing more
    EXPECT_EQ(field.pool.CurrentItemIndex(), before);
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
