/*
 * Lays box and capsule colliders along the surface of small drawn fields and checks where they end
 * up, when they are rebuilt and whether the pools suffice. Draw fills a field, puts it in the
 * shared provider, sets the picture rectangle and creates a new updater; a test then calls Step
 * and reads the enabled colliders. Changes to the field, the picture or the item count reach the
 * updater only at its next Step. Straight runs of cells take boxes, diagonal ones capsules, and a
 * lone cell gets neither. The later tests fill whole fields with demanding patterns to show that
 * pools sized from the field hold all the runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "game/field/model/CellPool.h"
#include "game/field/physics/FieldCollidersUpdater.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"

namespace Veltro::Granulo {
namespace {

using Engine::Vector2;

// A field drawn as rows ('.' empty, '#' wall, digits grains) on a picture of
// ten world units per cell with its bottom-left corner at the origin.
class CollidersTest : public ::testing::Test {
protected:
    // Needs at least one row, and all rows as long as the first. Each call replaces the updater,
    // so colliders fetched earlier must not be used afterwards.
    void Draw(const std::vector<std::string>& rows, FieldCollidersSettings settings = {}) {
        FieldParameters p;
        p.heightY = static_cast<int>(rows.size());
        p.widthX = static_cast<int>(rows.front().size());
        provider->Field = std::make_shared<Field>(p, pool);
        for (int y = 0; y < p.heightY; ++y) {
            for (int x = 0; x < p.widthX; ++x) {
                Cell& c = *provider->Field->CellsMatrix(y, x);
                const char ch = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                c.isWall = ch == '#';
                c.isEmpty = ch == '.';
                c.colorId = ch == '#' ? Cell::WallColorId : (ch == '.' ? Cell::EmptyColorId : ch - '0');
            }
        }
        // Size, then centre. Eighty columns give a width of 800 around x = 400, which puts the
        // left edge at 0. Row y has its lower edge at (heightY - 1 - y) * 10.
        rect.Set({{p.widthX * 10.0f, p.heightY * 10.0f}, {p.widthX * 5.0f, p.heightY * 5.0f}, 1.0f});
        updater = std::make_unique<FieldCollidersUpdater>(provider, rect, world, settings);
    }

    // Pooled colliders stay in the vector when released and are only disabled, so the enabled ones
    // are the colliders in use. The updater keeps ownership of the returned pointers.
    template <class C>
    static std::vector<const Engine::Collider*> Active(const std::vector<std::unique_ptr<C>>& pool) {
        std::vector<const Engine::Collider*> out;
        for (const auto& c : pool) {
            if (c->IsEnabled()) out.push_back(c.get());
        }
        return out;
    }

    // Members are destroyed in reverse order: the updater goes before the world and rectangle it
    // works with, and the field's provider before the pool its cells came from.
    CellPool pool{8192};
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    FixedFieldTextureRect rect{{}};
    Engine::PhysicsWorld world;
    std::unique_ptr<FieldCollidersUpdater> updater;
};

TEST_F(CollidersTest, FlatRowGivesOneBoxOverItsCells) {
    std::vector<std::string> rows(4, std::string(80, '.'));
    rows[3] = std::string(80, '1');
    Draw(rows);
    updater->Step();
    const auto boxes = Active(updater->BoxColliders());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Active(updater->CapsuleColliders()).empty());
    const Engine::Collider& box = *boxes[0];
    EXPECT_EQ(box.Scale(), Vector2(800, 10));
    EXPECT_EQ(box.Rotation(), 0.0f);
    EXPECT_EQ(box.Position(), Vector2(0, 0)) << "anchored at the leftmost cell's bottom-left corner";
    // x = 795 lies in the last of the 80 cells (790 to 800), so the one box really reaches the end
    // of the row.
    EXPECT_TRUE(box.OverlapPoint({795, 5}));
    EXPECT_FALSE(box.OverlapPoint({400, 15})) << "the row above is empty";
}

struct RunCase {
    const char* name;
    std::vector<std::string> rows;
    // Expected counts of enabled colliders. When both are 0 the remaining values are not looked
    // at.
    int boxes, capsules;
    float rotation;  // of the one collider
    Vector2 scale;
    Vector2 position;
    Vector2 inside;
};

class Runs : public CollidersTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(Runs, PlaceOneColliderPerRun) {
    const RunCase& c = GetParam();
    Draw(c.rows);
    updater->Step();
    const auto boxes = Active(updater->BoxColliders());
    const auto capsules = Active(updater->CapsuleColliders());
    ASSERT_EQ(static_cast<int>(boxes.size()), c.boxes);
    ASSERT_EQ(static_cast<int>(capsules.size()), c.capsules);
    // Nothing was placed, so there is no collider to measure.
    if (c.boxes + c.capsules == 0) return;
    const Engine::Collider& one = c.boxes ? *boxes[0] : *capsules[0];
    EXPECT_EQ(one.Rotation(), c.rotation);
    EXPECT_NEAR(one.Scale().x, c.scale.x, 1e-3f);
    EXPECT_NEAR(one.Scale().y, c.scale.y, 1e-3f);
    EXPECT_NEAR(one.Position().x, c.position.x, 1e-3f);
    EXPECT_NEAR(one.Position().y, c.position.y, 1e-3f);
    EXPECT_TRUE(one.OverlapPoint(c.inside));
}

// Length of a four-cell diagonal. The first and last centres lie 3 cells apart both ways, sqrt(9 +
// 9) = 4.243 cells, and one more cell covers the two ends: 5.243 * 10 = 52.43 units.
const float Diagonal = 10.0f * (std::sqrt(18.0f) + 1.0f);

// Scale and position depend on the direction of the run. Column fills x 10 to 20 and y 10 to 40:
// anchored at (10, 10) and turned by -90 degrees, a length of -30 points upwards, so the box
// covers those three cells. In WallsEndRuns the wall leaves a lone cell on its left, which gets
// nothing, and a pair at x 30 to 50, which gets the box.
INSTANTIATE_TEST_SUITE_P(
    FieldColliders, Runs,
    ::testing::Values(
        RunCase{"IsolatedCell", {"...", ".1.", "..."}, 0, 0, 0, {}, {}, {}},
        RunCase{"Column", {"...", ".1.", ".1.", ".1.", "..."}, 1, 0, -90.0f, {-30, 10}, {10, 10}, {15, 38}},
        RunCase{"RisingDiagonal", {"...1", "..1.", ".1..", "1..."}, 0, 1, 45.0f, {Diagonal, 8}, {5, -2}, {22, 15}},
        RunCase{"FallingDiagonal", {"1...", ".1..", "..1.", "...1"}, 0, 1, -45.0f, {-Diagonal, 8}, {35, -2}, {18, 15}},
        // The buried row has no empty side: only the top row needs a collider.
        RunCase{"TwoRowsDeep", {"....", "1111", "1111"}, 1, 0, 0.0f, {40, 10}, {0, 10}, {35, 15}},
        RunCase{"WallsEndRuns", {"......", ".1#11.", "......"}, 1, 0, 0.0f, {20, 10}, {30, 10}, {45, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollidersTest, ExhaustedPoolLogsOnceAndSkipsTheRestOfTheStep) {
    FieldCollidersSettings s;
    s.maxCollidersAmount = 3;
    // Keeps the limit of 3; otherwise the pool would be sized to what the field may need.
    s.fitPoolToField = false;
    // Four two-cell rows, then a diagonal that would take a capsule.
    Draw({"11....", "......", "11....", "......", "11....", "......", "11...1", "....1.", "...1..", "......"}, s);
    std::vector<std::string> errors;
    // Declared after errors, so it is gone before the vector its callback writes to.
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    updater->Step();
    EXPECT_EQ(errors, std::vector<std::string>{"Not enough colliders in the pool"});
    EXPECT_EQ(Active(updater->BoxColliders()).size(), 3u);
    EXPECT_TRUE(Active(updater->CapsuleColliders()).empty()) << "nothing after the exhausted pool";
    updater->Step();
    EXPECT_EQ(errors.size(), 1u) << "an unchanged surface is not walked again";
    // The mark alone counts as a change, although the cell keeps its content. The walk then hits
    // the same limit and logs a second time.
    provider->Field->CellsMatrix(1, 0)->MarkNeighborsAndSelf();
    updater->Step();
    EXPECT_EQ(errors.size(), 2u) << "a changed surface is walked again, from full pools";
    EXPECT_EQ(Active(updater->BoxColliders()).size(), 3u);
}

TEST_F(CollidersTest, StepReleasesLastStepsCollidersAndAllocatesNothing) {
    std::vector<std::string> rows(40, std::string(80, '.'));
    // The lower half is sand with a gap wherever x + y divides by 7, which breaks the surface into
    // many runs.
    for (int y = 20; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = (x + y) % 7 ? '1' : '.';
    }
    Draw(rows);
    updater->Step();
    const int used = updater->UsedBoxes() + updater->UsedCapsules();
    EXPECT_GT(used, 20);
    {
        ::Granulo::Testing::AllocationScope scope;
        // The field is untouched since the first step, so this asks for zero allocations from a
        // step over an unchanged surface.
        updater->Step();
        EXPECT_EQ(scope.ThisThread(), 0u);
    }
    EXPECT_EQ(updater->UsedBoxes() + updater->UsedCapsules(), used);
    // No separate mark is needed here: emptying a grain is enough for the next step to notice.
    for (Cell* c : provider->Field->Cells()) c->SetEmpty();
    updater->Step();
    EXPECT_TRUE(Active(updater->BoxColliders()).empty());
    EXPECT_TRUE(Active(updater->CapsuleColliders()).empty());
    provider->Field.reset();
    updater->Step();  // no field: only the release
}

// Item source and provider in one, with a count the test can set. Items() is const but must hand
// out a mutable pointer; the cast is valid because the object itself is created non-const.
struct CountedItems final : IFieldItems, IFieldItemsProvider {
    int ItemCount() const override { return count; }
    Item* ItemAt(int) const override { return nullptr; }
    bool Covers(int, Vector2) const override { return false; }
    IFieldItems* Items() const override { return const_cast<CountedItems*>(this); }
    int count = 0;
};

TEST_F(CollidersTest, CollidersExistOnlyWhileAnItemDoes) {
    Draw({"......", "111111"});
    auto items = std::make_shared<CountedItems>();
    // Replaces the updater from Draw, which was given no item source and so would lay colliders
    // without asking for items.
    updater = std::make_unique<FieldCollidersUpdater>(provider, rect, world, FieldCollidersSettings{}, items);
    updater->Step();
    EXPECT_EQ(updater->Rebuilds(), 0) << "no item, no walk";
    EXPECT_TRUE(Active(updater->BoxColliders()).empty());
    // Only the count changes, not the field, so the first item alone must trigger the walk.
    items->count = 1;
    updater->Step();
    EXPECT_EQ(Active(updater->BoxColliders()).size(), 1u);
    items->count = 0;
    updater->Step();
    EXPECT_TRUE(Active(updater->BoxColliders()).empty());
}

TEST_F(CollidersTest, OnlyChangedRunsMoveTheirColliders) {
    // A floor, and a separate ledge on the left that loses a grain.
    Draw({"........", "111.....", "........", "11111111"});
    updater->Step();
    ASSERT_EQ(updater->UsedBoxes(), 2);
    const Engine::Collider* floor = nullptr;
    for (const Engine::Collider* c : Active(updater->BoxColliders())) {
        // Eight cells of ten units make the floor 80 wide, which sets it apart from the ledge of
        // 30.
        if (c->Scale() == Vector2(80, 10)) floor = c;
    }
    ASSERT_NE(floor, nullptr);
    const Vector2 at = floor->Position();
    updater->Step();
    EXPECT_EQ(updater->Rebuilds(), 1) << "nothing changed, nothing walked";

    // Row 1, column 2 is the right end of the ledge. Two grains remain, hence the 20 by 10 box
    // looked for below.
    provider->Field->CellsMatrix(1, 2)->SetEmpty();
    updater->Step();
    EXPECT_EQ(updater->Rebuilds(), 2);
    EXPECT_TRUE(floor->IsEnabled()) << "the floor's run is unchanged and keeps its collider";
    EXPECT_EQ(floor->Position(), at);
    EXPECT_EQ(updater->UsedBoxes(), 2);
    bool ledge = false;
    for (const Engine::Collider* c : Active(updater->BoxColliders())) ledge = ledge || c->Scale() == Vector2(20, 10);
    EXPECT_TRUE(ledge) << "the shortened ledge";

    // Same size as before, with the centre moved from x = 40 to 45. The field has not changed, so
    // the picture must be watched separately.
    rect.Set({{80.0f, 40.0f}, {45.0f, 20.0f}, 1.0f});  // the picture moved right by 5
    updater->Step();
    EXPECT_EQ(floor->Position(), at + Vector2(5, 0)) << "a moved picture moves every collider";
}

// Fields filled to the top in the patterns that need the most colliders; the
// pools must hold every run of them without the pool error.
struct FullFieldCase {
    const char* name;
    int width, height;
    // Called row by row from the top with one shared generator, so the order of calls decides the
    // pattern.
    std::function<char(int x, int y, std::mt19937& random)> cell;
    int settleSteps;  // sand steps before the colliders are laid
};

class FullField : public CollidersTest, public ::testing::WithParamInterface<FullFieldCase> {};

TEST_P(FullField, NeverRunsOutOfColliders) {
    const FullFieldCase& c = GetParam();
    // A fixed seed gives the same field on each run.
    std::mt19937 random(7);
    std::vector<std::string> rows(static_cast<std::size_t>(c.height), std::string(static_cast<std::size_t>(c.width), '.'));
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c.cell(x, y, random);
    }
    Draw(rows);
    for (int i = 0; i < c.settleSteps; ++i) provider->Field->SandStep();
    std::vector<std::string> errors;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    updater->Step();
    // The message is evaluated only when the check fails, and then errors has a first entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // An upper bound on the runs this field can have. The pools hold one more than that, so even a
    // full field leaves one collider over.
    const FieldCollidersUpdater::Runs most = FieldCollidersUpdater::RunsAtMost(*provider->Field);
    EXPECT_EQ(updater->BoxPoolSize(), most.boxes + 1);
    EXPECT_EQ(updater->CapsulePoolSize(), most.capsules + 1);
    EXPECT_LT(updater->UsedBoxes(), updater->BoxPoolSize());
    EXPECT_LT(updater->UsedCapsules(), updater->CapsulePoolSize());
    // Guards the test itself: a pattern with few runs would prove nothing about the pools.
    EXPECT_GT(updater->UsedBoxes() + updater->UsedCapsules(), 300) << "more runs than the pool held before";

    // The most runs of a line: every run of two with one gap, across the whole field.
    for (Cell* cell : provider->Field->Cells()) {
        // Leaves 2x2 blocks of sand with a gap of one cell between them; columns 0 and 1 are
        // filled and column 2 is empty, and so on. Walls stay where they were.
        if (!cell->isWall) {
            cell->isEmpty = cell->index.x % 3 == 2 || cell->index.y % 3 == 2;
            cell->colorId = cell->isEmpty ? Cell::EmptyColorId : 1;
        }
        // The cells were written directly, so without the mark the updater would take the surface
        // as unchanged.
        cell->MarkNeighborsAndSelf();
    }
    world.Step(0.02f);  // as the game steps the world between two walks
    updater->Step();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Uses the raw generator output, which the standard fixes, so the patterns do not depend on the
// library's distributions.
char Grain(std::mt19937& random) { return static_cast<char>('1' + random() % 4); }

// In DiagonalStripes x - y can fall to -139, and % would then give a negative remainder. Adding
// 300, a multiple of 3, avoids that without moving the stripes: x = 0, y = 1 gives 299 % 3 = 2, a
// gap. WallsInside is 81 wide so that its three-column pattern ends complete at the right edge.
INSTANTIATE_TEST_SUITE_P(
    FieldColliders, FullField,
    ::testing::Values(
        // Colours kept a cell apart by the sand rule leave empty seams everywhere.
        FullFieldCase{"SettledSand", 80, 140, [](int, int, std::mt19937& r) { return r() % 5 ? Grain(r) : '.'; }, 60},
        FullFieldCase{"Noise", 80, 140, [](int, int, std::mt19937& r) { return r() % 2 ? Grain(r) : '.'; }, 0},
        FullFieldCase{"TwoAndAGap", 80, 140, [](int x, int y, std::mt19937&) { return x % 3 == 2 || y % 3 == 2 ? '.' : '1'; }, 0},
        FullFieldCase{"DiagonalStripes", 80, 140, [](int x, int y, std::mt19937&) { return (x + y) % 3 == 2 || (x - y + 300) % 3 == 2 ? '.' : '1'; }, 0},
        // Walls inside a shaped field start runs right after themselves.
        FullFieldCase{"WallsInside", 81, 140, [](int x, int, std::mt19937&) { return "#1."[x % 3]; }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Veltro::Granulo
