/*
 * Drives a Field built from text rows through stepping, sideways moves, rotation, landing and
 * removal, and compares the outcome as text. A typical test builds an AsciiField, hands it a block
 * with SetNewBlock, attaches an EventLog, acts, and then checks the log string, the dumped grid
 * and the block's own state. The order matters: a log attached after SetNewBlock misses the spawn
 * event, so its expected string leaves "spawned " out. Coordinates start at the top left with y
 * growing downwards; Vector2Int is written {x, y}, while CellsMatrix takes the row first.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "tests/game/field/model/AsciiField.h"

namespace Veltro::Granulo::Testing {
namespace {

using Rows = std::vector<std::string>;

// A block that lands with its top grain row at or above this row overflows: with 2, a top row of 2
// overflows, and with 1 it lands normally. Passing -1 puts the limit above row 0, so such a field
// cannot overflow.
FieldParameters LoseRow(int loseYHeightIndex) {
    FieldParameters p;
    p.loseYHeightIndex = loseYHeightIndex;
    return p;
}

// Records the field's events in order.
struct EventLog {
    // The handlers capture this, so a log has to stay where it was built; a copy would leave them
    // appending to the first object.
    explicit EventLog(Field& f)
        : landed(f.BlockLanded.Subscribe([this](Block&) { text += "landed "; })),
          overflow(f.RunOutOfSpaceForBlock.Subscribe([this](Block&) { text += "overflow "; })),
          spawned(f.NewBlockSpawned.Subscribe([this](Block&) { text += "spawned "; })),
          sideways(f.BlockMovedHorizontally.Subscribe([this] { text += "sideways "; })),
          rotated(f.BlockWasRotated.Subscribe([this] { text += "rotated "; })),
          down(f.BlockMovedOneStepDown.Subscribe([this] { text += "down "; })) {}
    // Declared before the subscriptions, so it exists before a handler can append to it and is
    // destroyed after them.
    std::string text;
    Tools::Event<Block&>::Subscription landed, overflow, spawned;
    Tools::Event<>::Subscription sideways, rotated, down;
};

TEST(BlockStep, WithoutBlockDoesNothing) {
    AsciiField field({"...."});
    EventLog log(*field);
    EXPECT_FALSE(field->BlockStep());
    EXPECT_EQ(log.text, "");
}

// A blockIndex of {1, 0} covers columns 1 and 2 in rows 0 and 1. The landing call is counted in
// steps, so the block's top row comes to rest at blockIndex.y + steps - 1.
struct LandingCase {
    const char* name;
    Rows before;        // the O block (2 x 2) sits at blockIndex
    Engine::Vector2Int blockIndex;
    int steps;          // block steps until it lands
    Rows after;
};
// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class Landing : public ::testing::TestWithParam<LandingCase> {};

// The landing step also reports its downward move before the block settles one row higher, hence
// one "down " per step. In BottomRow the third step would put the lower grains in row 4 of a 4-row
// grid, so they are written to rows 2 and 3.
TEST_P(Landing, StopsWhereTheRuleSays) {
    const LandingCase& c = GetParam();
    AsciiField field(c.before, LoseRow(0));
    field->SetNewBlock(field.MakeBlock(BlockFormType::O, 3, c.blockIndex));
    EventLog log(*field);
    // ASSERT ends the test at the first early landing, because the checks below rely on the exact
    // number of steps.
    for (int i = 1; i < c.steps; ++i) ASSERT_FALSE(field->BlockStep()) << "step " << i;
    EXPECT_TRUE(field->BlockStep());
    EXPECT_EQ(Dump(*field), c.after);
    std::string expected;
    for (int i = 0; i < c.steps; ++i) expected += "down ";
    EXPECT_EQ(log.text, expected + "landed ");
    ASSERT_NE(field->Block(), nullptr);  // stays current until a handler replaces it
    // This is the left grain of the block's lower row, one below the resting top row: BottomRow
    // reads row 3, column 1.
    EXPECT_EQ(field->CellsMatrix(c.blockIndex.y + c.steps, c.blockIndex.x)->landAnimationValue, 1.0f);
}

// Same-coloured sand may be touched, so the block rests right on it. Over another colour it stops
// one row earlier: in rows 2 and 3 it would touch the grain in row 4, so it settles in rows 1 and
// 2. Walls stop it by overlap alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Landing,
    ::testing::Values(
        LandingCase{"BottomRow", {"....", "....", "....", "...."}, {1, 0}, 3, {"....", "....", ".33.", ".33."}},
        LandingCase{"OnSameColourSand", {"....", "....", "....", ".3.."}, {1, 0}, 2, {"....", ".33.", ".33.", ".3.."}},
        LandingCase{"OneRowHigherOverOtherColour", {"....", "....", "....", "....", ".1.."}, {1, 0}, 2,
                    {"....", ".33.", ".33.", "....", ".1.."}},
        LandingCase{"WallsDoNotRepel", {"....", "....", "#..#", "####"}, {1, 0}, 2,
                    {"....", ".33.", "#33#", "####"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both outcomes write the grains into the grid; they differ in the event raised and in what
// happens to the block.
TEST(BlockStep, TopRowAtTheLoseRowOverflowsAndOneLowerLands) {
    for (int loseRow : {2, 1}) {
        AsciiField field({"....", "....", "....", "...."}, LoseRow(loseRow));
        auto block = field.MakeBlock(BlockFormType::O, 2, {1, 0});
        field->SetNewBlock(block);
        EventLog log(*field);
        field->BlockStep();
        field->BlockStep();
        EXPECT_TRUE(field->BlockStep());  // lands with its top grain row at 2
        if (loseRow == 2) {
            EXPECT_EQ(log.text, "down down down overflow ");
            // After an overflow the field has no current block. The test's own pointer keeps the
            // disposed object readable for the next check.
            EXPECT_EQ(field->Block(), nullptr);
            EXPECT_TRUE(block->isDisposed);
        } else {
            EXPECT_EQ(log.text, "down down down landed ");
            EXPECT_EQ(field->Block(), block.get());
            EXPECT_FALSE(block->isDisposed);
        }
        EXPECT_EQ(Dump(*field), (Rows{"....", "....", ".22.", ".22."}));
    }
}

// With two rows the block already fills the grid's height, so the first step ends its fall and
// raises the event under test.
TEST(BlockStep, HandlersMayReplaceTheBlockOrDropTheField) {
    AsciiField field({"....", "...."}, LoseRow(-1));
    field->SetNewBlock(field.MakeBlock(BlockFormType::O, 2, {1, 0}));
    // A weak handle keeps the test from extending the first block's life, which would make the
    // expired check below fail.
    std::weak_ptr<Block> first = field->BlockHandle();
    auto replace = field->BlockLanded.Subscribe([&](Block& landed) {
        field->SetNewBlock(field.MakeBlock(BlockFormType::O, 3, {1, 0}));
        EXPECT_TRUE(landed.isDisposed);  // still readable during the raise
    });
    EXPECT_TRUE(field->BlockStep());
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(field->Block()->colorId, 3);

    // Row 5 lies below this 2-row grid, so a landing at row 0 overflows.
    AsciiField other({"....", "...."}, LoseRow(5));
    other->SetNewBlock(other.MakeBlock(BlockFormType::O, 2, {1, 0}));
    auto drop = other->RunOutOfSpaceForBlock.Subscribe([&](Block& b) {
        EXPECT_TRUE(b.isDisposed);
        // Releases the field while its own BlockStep is still running; the call must nevertheless
        // finish and return true.
        other.field.reset();
    });
    EXPECT_TRUE(other->BlockStep());
    EXPECT_EQ(other.field, nullptr);
}

// The block covers columns 1 and 2, and the grain is in column 4. One move brings it to columns 2
// and 3, beside the grain; the next would overlap, so it lands at x = 2. Against another colour
// the first move already counts as contact, and it lands at x = 1 with column 3 left empty.
TEST(TryMoveBlockSideways, IntoSandLandsAtThePreviousColumnBesideSameColourStands) {
    AsciiField field({".....", ".....", "....1", "....."}, LoseRow(-1));
    field->SetNewBlock(field.MakeBlock(BlockFormType::O, 1, {1, 1}));
    EventLog log(*field);
    EXPECT_TRUE(field->TryMoveBlockSideways(1));  // beside same-colour sand, no overlap
    EXPECT_EQ(field->Block()->Index, (Engine::Vector2Int{2, 1}));
    EXPECT_FALSE(field->TryMoveBlockSideways(1));  // into the grain
    EXPECT_EQ(log.text, "sideways sideways landed ");
    EXPECT_EQ(Dump(*field), (Rows{".....", "..11.", "..111", "....."}));

    AsciiField other({".....", ".....", "....2", "....."}, LoseRow(-1));
    other->SetNewBlock(other.MakeBlock(BlockFormType::O, 1, {1, 1}));
    EXPECT_FALSE(other->TryMoveBlockSideways(1));  // would touch another colour
    EXPECT_EQ(Dump(*other), (Rows{".....", ".11..", ".11.2", "....."}));
}

struct KickCase {
    const char* name;
    int startX;        // Index.x of the vertical I (grains in matrix column 2)
    Engine::Vector2Int expectedIndex;
};

TEST(RotateBlock, WallKickAtBothEdges) {
    const KickCase cases[] = {
        {"RightEdge", 3, {2, 0}},  // flat grains would reach column 6 of 6
        {"LeftEdge", -2, {0, 0}},
    };
    for (const KickCase& c : cases) {
        SCOPED_TRACE(c.name);
        AsciiField field({"......", "......", "......", "......", "......"}, LoseRow(-1));
        auto block = field.MakeBlock(BlockFormType::I, 1, {c.startX, 0});
        // Turned directly on the block before the field owns it, so the field adds no kick and no
        // event.
        block->TryToRotate();  // vertical
        field->SetNewBlock(block);
        EventLog log(*field);
        field->RotateBlock();
        EXPECT_EQ(log.text, "rotated ");
        EXPECT_EQ(block->Index, c.expectedIndex);
        EXPECT_EQ(block->LastMove, (Engine::Vector2Int{c.expectedIndex.x - c.startX, 0}));
        EXPECT_GE(block->Index.x + block->LeftSideOffset, 0);
        EXPECT_EQ(block->Index.x + block->RightSideOffset, c.expectedIndex.x + 3);
    }
}

TEST(RotateBlock, KickedRotationThatCollidesIsUndoneWithoutEvent) {
    AsciiField field({"......", "......", "..1...", "......", "......"}, LoseRow(-1));
    auto block = field.MakeBlock(BlockFormType::I, 2, {3, 0});
    block->TryToRotate();
    const Rows vertical = DumpBlock(*block);
    field->SetNewBlock(block);
    EventLog log(*field);
    field->RotateBlock();
    EXPECT_EQ(log.text, "");
    EXPECT_EQ(block->Index, (Engine::Vector2Int{3, 0}));
    EXPECT_EQ(DumpBlock(*block), vertical);
    EXPECT_EQ(block->LeftSideOffset, 2);
    EXPECT_EQ(Dump(*field)[2], "..1...");  // nothing landed
}

// The tested block is not the field's current one; it is moved by writing Index directly.
TEST(CanPutBlock, EveryGrainOnAnEmptyCellWithoutSeparationRule) {
    AsciiField field({"....", ".2..", "...#"});
    auto block = field.MakeBlock(BlockFormType::O, 1, {2, 0});
    EXPECT_TRUE(field->CanPutBlock(*block));  // touches colour 2 orthogonally
    block->Index = {1, 0};
    EXPECT_FALSE(field->CanPutBlock(*block));
    block->Index = {2, 1};
    EXPECT_FALSE(field->CanPutBlock(*block));  // wall
}

// With a limit of 10 a landing through BlockStep would overflow here; this call raises the landed
// event instead.
TEST(LandBlockImmediately, CopiesAndRaisesLandedWhateverTheHeight) {
    AsciiField field({"....", "...."}, LoseRow(10));
    field->SetNewBlock(field.MakeBlock(BlockFormType::O, 4, {0, 0}));
    EventLog log(*field);
    field->LandBlockImmediately();
    field->RemoveLastBlock();
    EXPECT_EQ(log.text, "landed ");
    EXPECT_EQ(Dump(*field), (Rows{"44..", "44.."}));
    EXPECT_EQ(field->Block(), nullptr);
}

TEST(SetNewBlock, DisposesTheCurrentBlockAndRaisesSpawned) {
    AsciiField field({"...."});
    auto first = field.MakeBlock(BlockFormType::O, 1, {0, 0});
    auto second = field.MakeBlock(BlockFormType::O, 2, {0, 0});
    EventLog log(*field);
    field->SetNewBlock(first);
    field->SetNewBlock(second);
    EXPECT_EQ(log.text, "spawned spawned ");
    EXPECT_TRUE(first->isDisposed);
    EXPECT_EQ(field->Block(), second.get());
    // Read after the first block's cells went back, so the difference of 4 below is the second O's
    // 2 x 2 cells alone.
    const int free = field.pool.CurrentItemIndex();
    field->RemoveLastBlock();
    EXPECT_EQ(log.text, "spawned spawned ");  // removal raises nothing
    EXPECT_EQ(field.pool.CurrentItemIndex(), free + 4);
    EXPECT_EQ(field->Block(), nullptr);
}

// Marking starts the disappearing animation and leaves the cells in place. Zero rows mark nothing,
// and a count beyond the height is accepted.
TEST(ClearTopLines, MarksGrainsOfTheTopRowsOnly) {
    AsciiField field({"1#o2", "3..#", "4..."});
    field->ClearTopLines(0);
    for (const Cell* c : field->Cells()) EXPECT_FALSE(c->isCompleted);
    field->ClearTopLines(2);
    auto completed = [&](int x, int y) { return field->CellsMatrix(y, x)->isCompleted; };
    EXPECT_TRUE(completed(0, 0));
    EXPECT_TRUE(completed(3, 0));
    EXPECT_TRUE(completed(0, 1));
    EXPECT_FALSE(completed(1, 0));  // wall
    EXPECT_FALSE(completed(2, 0));  // item
    EXPECT_FALSE(completed(0, 2));
    const Cell& c = *field->CellsMatrix(0, 0);
    EXPECT_EQ(c.lineDisappearingAnimationValue, 1.0f);
    EXPECT_EQ(c.landAnimationValue, 0.0f);
    // The offset is checked as a range because the test assumes no exact value.
    EXPECT_GE(c.disappearingAnimationOffset, 0.0f);
    EXPECT_LE(c.disappearingAnimationOffset, Cell::AnimationOffsetMax);
    field->ClearTopLines(99);  // more rows than the field has
    EXPECT_TRUE(completed(0, 2));
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
