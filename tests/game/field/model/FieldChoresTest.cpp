#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/field/model/FieldCreator.h"
#include "game/field/model/PathTurnsFinder.h"
#include "game/field/model/PriorityQueue.h"
#include "tests/game/field/model/AsciiField.h"

namespace Veltro::Granulo::Testing {
namespace {

// Records the items it is asked to blast; the items are only addresses here.
struct RecordingDestroyer final : IFieldItemsDestroyer, IFieldItemsDestroyerProvider {
    // One entry per call, so the test can tell a missing call from a call with an empty list.
    void DestroyItems(std::span<Item* const> items) override { calls.emplace_back(items.begin(), items.end()); }
    // The object is its own destroyer. The cast is needed because this const method returns a
    // mutable interface; it is well defined, as the test creates the object non-const.
    IFieldItemsDestroyer* ItemsDestroyer() const override { return const_cast<RecordingDestroyer*>(this); }
    std::vector<std::vector<Item*>> calls;
};

// Gives distinct addresses for i from 0 to 3, and the same i gives the same address again. There
// is no Item behind them, so the pointers may be compared but must not be dereferenced.
Item* FakeItem(int i) {
    static int places[4];
    return reinterpret_cast<Item*>(&places[i]);
}

// Takes x before y, the reverse of CellsMatrix.
void PutItem(Field& field, int x, int y, Item* item) {
    Cell& c = *field.CellsMatrix(y, x);
    c.isEmpty = false;
    c.doesContainItem = true;
    c.item = item;
}

// Cell (3, 2) touches two completed cells and (3, 1) touches one, yet item 0 must be passed once.
// Until a cell is completed the destroyer is not called at all.
TEST(FieldChores, ClearAllItemsBlastsTheItemsBesideCompletedCellsOnce) {
    AsciiField field({"......", "......", "111...", "111..."});
    // Item 0 covers two cells touching the region (one diagonally); item 1 is far from it.
    PutItem(*field, 3, 1, FakeItem(0));
    PutItem(*field, 3, 2, FakeItem(0));
    PutItem(*field, 5, 0, FakeItem(1));
    field->ClearAllItems();  // no controller: nothing happens
    auto destroyer = std::make_shared<RecordingDestroyer>();
    field->ItemsControllerProvider = destroyer;
    field->ClearAllItems();
    EXPECT_TRUE(destroyer->calls.empty()) << "no completed cell yet";
    for (int y = 2; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) field->MarkCompleted(*field->CellsMatrix(y, x));
    }
    field->ClearAllItems();
    ASSERT_EQ(destroyer->calls.size(), 1u);
    EXPECT_EQ(destroyer->calls[0], std::vector<Item*>{FakeItem(0)});
}

// The grid mixes walls, grains, an item and a completed cell, so a flag that survives the emptying
// shows up in the loop.
TEST(FieldChores, MakeAllCellsEmptyLeavesNothingBehind) {
    AsciiField field({"#.2", "13#"});
    PutItem(*field, 1, 0, FakeItem(2));
    field->MarkCompleted(*field->CellsMatrix(1, 0));
    field->MakeAllCellsEmpty();
    EXPECT_EQ(Dump(*field), (std::vector<std::string>{"...", "..."}));
    EXPECT_EQ(field->CompletedCellCount(), 0);
    for (const Cell* c : field->Cells()) {
        EXPECT_TRUE(c->isEmpty && !c->isWall && !c->doesContainItem && !c->isCompleted);
        EXPECT_EQ(c->colorViewId, -1);
        // The cells must also be flagged for redraw, or the old picture could stay on screen.
        EXPECT_TRUE(c->ViewChanged());
    }
}

// Corners have two side neighbours, edges three and inner cells four. In a grid one cell wide the
// left and right ones are missing too: the middle of 1 x 3 has two, and 1 x 1 has none.
TEST(FieldChores, SideNeighboursInsideTheGrid) {
    struct Case {
        int width, height, x, y, expected;
    };
    for (const Case c : {Case{4, 3, 0, 0, 2}, Case{4, 3, 3, 2, 2}, Case{4, 3, 1, 0, 3}, Case{4, 3, 0, 1, 3},
                         Case{4, 3, 1, 1, 4}, Case{1, 1, 0, 0, 0}, Case{1, 3, 0, 1, 2}}) {
        AsciiField field(std::vector<std::string>(static_cast<std::size_t>(c.height), std::string(static_cast<std::size_t>(c.width), '.')));
        EXPECT_EQ(field->SideNeighboursCount(c.x, c.y), c.expected) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}

TEST(FieldChores, CircularBottomCornersBecomeWalls) {
    FieldParameters p;
    p.circleRadius = 4;
    AsciiField field(std::vector<std::string>(8, std::string(10, '.')), p);
    FieldCreator::MakeLeftCorner(*field);
    FieldCreator::MakeRightCorner(*field);
    EXPECT_EQ(Dump(*field), (std::vector<std::string>{"..........", "..........", "..........", "..........",
                                                      "..........", "..........", "#........#", "##......##"}));
    // Row 7, column 0 is the bottom left cell, which the left corner has turned into a wall.
    const Cell& corner = *field->CellsMatrix(7, 0);
    EXPECT_EQ(corner.colorId, Cell::WallColorId);
    EXPECT_EQ(corner.colorViewId, 0);
    EXPECT_FALSE(corner.isEmpty);

    // The default radius of 7 on the default width: a quarter circle of 7 rows.
    AsciiField wide(std::vector<std::string>(20, std::string(80, '.')));
    // Just the left corner is made, so the counts below belong to one side.
    FieldCreator::MakeLeftCorner(*wide);
    const auto rows = Dump(*wide);
    std::vector<int> wallsPerRow;
    // Starts at row 12, one above the 7 rows of the circle (13 to 19), to show that nothing is
    // filled higher up.
    for (int y = 12; y < 20; ++y) wallsPerRow.push_back(static_cast<int>(std::count(rows[static_cast<std::size_t>(y)].begin(), rows[static_cast<std::size_t>(y)].end(), '#')));
    EXPECT_EQ(wallsPerRow, (std::vector<int>{0, 0, 0, 0, 1, 2, 3, 4}));
}

// A turn is the cell where the incoming and outgoing steps differ, so the two ends of a path are
// not reported. At (3, 2) both steps go down-right, hence it is missing from the result.
TEST(PathTurnsFinder, TurnsAreWhereTheStepChanges) {
    AsciiField field(std::vector<std::string>(5, std::string(5, '.')));
    const auto at = [&](int x, int y) -> const Cell* { return field->CellsMatrix(y, x); };
    std::vector<const Cell*> turns{at(4, 4)};  // cleared first
    const std::vector<const Cell*> straight{at(0, 0), at(1, 0), at(2, 0)};
    PathTurnsFinder::Find(straight, turns);
    EXPECT_TRUE(turns.empty());
    // Right, right, down, down-right, down-right, left.
    const std::vector<const Cell*> path{at(0, 0), at(1, 0), at(2, 0), at(2, 1), at(3, 2), at(4, 3), at(3, 3)};
    PathTurnsFinder::Find(path, turns);
    EXPECT_EQ(turns, (std::vector<const Cell*>{at(2, 0), at(2, 1), at(4, 3)}));
    // The vector still holds three turns from the previous call; a path too short to turn must
    // clear it as well.
    PathTurnsFinder::Find(std::span<const Cell* const>(path.data(), 2), turns);
    EXPECT_TRUE(turns.empty()) << "two cells have no turn";
}

// Equal items are kept, so both 3s come out. Peek leaves its item in the queue, as 0 is still the
// first one dequeued.
TEST(PriorityQueue, TakesItemsInComparerOrder) {
    PriorityQueue<int> smallest;
    for (int v : {5, 1, 9, 3, 3, 7, 0, 8}) smallest.Enqueue(v);
    EXPECT_EQ(smallest.Count(), 8u);
    EXPECT_EQ(smallest.Peek(), 0);
    std::vector<int> order;
    while (!smallest.Empty()) order.push_back(smallest.Dequeue());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 3, 5, 7, 8, 9}));

    // The comparer answers whether a comes out before b, so "greater" yields the largest first.
    // This is the reverse of std::priority_queue, where the same comparer would put the smallest
    // on top.
    struct Far {
        bool operator()(const std::pair<int, char>& a, const std::pair<int, char>& b) const { return a.first > b.first; }
    };
    PriorityQueue<std::pair<int, char>, Far> largest;
    largest.Enqueue({2, 'b'});
    largest.Enqueue({4, 'd'});
    largest.Enqueue({1, 'a'});
    EXPECT_EQ(largest.Dequeue().second, 'd');
    // Added after a removal, 3 still has to come out ahead of the older 2.
    largest.Enqueue({3, 'c'});
    EXPECT_EQ(largest.Dequeue().second, 'c');
    EXPECT_EQ(largest.Dequeue().second, 'b');
    EXPECT_EQ(largest.Dequeue().second, 'a');
}

// The second round repeats the checks on a queue that has been filled and emptied again. Peek is
// caught by hand because its message is compared too, while EXPECT_THROW looks at the type alone.
TEST(PriorityQueue, EmptyQueueRefusesPeekAndDequeue) {
    PriorityQueue<int> queue;
    for (int round = 0; round < 2; ++round) {
        try {
            queue.Peek();
            ADD_FAILURE() << "Peek on an empty queue";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Queue is empty.");
        }
        EXPECT_THROW(queue.Dequeue(), std::out_of_range);
        queue.Enqueue(1);
        EXPECT_EQ(queue.Dequeue(), 1);
    }
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
