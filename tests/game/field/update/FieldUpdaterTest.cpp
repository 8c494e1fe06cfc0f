/*
 * Exercises the updater that turns fixed time steps into sand steps and block steps, with a
 * hand-driven clock and a small drawn field. Tests set the settings and the field first, then
 * start the updater, which makes one pass at once without adding time, and then tick the harness
 * and read back timers, rows and events. Elapsed time gathers in one timer for sand and one for
 * the block, and each step spends one interval of its timer. Several tests change the world from
 * inside an event handler, because handlers run while the pass that raised them is still under
 * way.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/field/update/FieldUpdater.h"
#include "tests/game/field/update/LoopHarness.h"
#include "tests/support/AllocationCounter.h"

namespace Veltro::Granulo::Testing {
namespace {

// Interval and Step are powers of two, so their sums and differences are exact in a float and the
// tests can compare timers with EXPECT_EQ. One interval is eight steps.
constexpr float Interval = 1.0f / 8.0f;
constexpr float Step = LoopHarness::Step;

// Twelve rows of eight: a grain at the top of column 0, the rest empty.
std::vector<std::string> OpenField() {
    std::vector<std::string> rows(12, std::string(8, '.'));
    rows[0][0] = '3';
    return rows;
}

class FieldUpdaterTest : public ::testing::Test {
protected:
    FieldUpdaterTest() {
        settings->timeBetweenBlockSteps = Interval;
        settings->timeBetweenSandSteps = Interval;
        settings->swipeIncreaseSpeedTime = Interval;
        settings->timeBetweenBlockStepsDragDownBoost = Interval / 2;
        settings->timeBetweenBlockStepsSlowdown = Interval / 2;
        settings->timeBetweenSandStepsWheOutOfMoves = 1.0f / 32.0f;
        h.Draw(OpenField());
    }

    // Built on first use, so a test can change the settings or redraw the field beforehand. Once
    // the updater has been reset, calling this makes a new one, so a test that checks for
    // destruction must read the member instead.
    FieldUpdater& Updater() {
        if (!updater)
            updater = std::make_unique<FieldUpdater>(h.provider, settings, h.routines, pause, gravity);
        return *updater;
    }

    LoopHarness h;
    std::shared_ptr<FieldUpdateSettings> settings = std::make_shared<FieldUpdateSettings>();
    std::shared_ptr<PauseController> pause = std::make_shared<PauseController>();
    std::shared_ptr<FixedGravitySpeedCoefProvider> gravity = std::make_shared<FixedGravitySpeedCoefProvider>();
    // Declared last and therefore destroyed first, while the harness whose routines it was given
    // still exists.
    std::unique_ptr<FieldUpdater> updater;
};

struct IntervalCase {
    const char* name;
    bool swipe, boost, slow, needSlowdown;
    float gravity;
    float swipeTime;
    float expected;
};
// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class IntervalRules : public FieldUpdaterTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalRules, FirstMatchingRuleOverGravity) {
    const IntervalCase& c = GetParam();
    settings->needSlowdown = c.needSlowdown;
    settings->swipeIncreaseSpeedTime = c.swipeTime;
    gravity->Set(c.gravity);
    FieldUpdater& u = Updater();
    u.IsBlockSwipe = c.swipe;
    u.IsBlockAdditionalSpeed = c.boost;
    u.IsBlockSlowDown = c.slow;
    EXPECT_EQ(u.TimeBetweenBlockSteps(), c.expected);
}

constexpr float Inf = INFINITY;

// Gravity divides the chosen interval: a boost of 1/16 at gravity 0.5 gives 1/8 again. Zero
// gravity gives infinity, even during a swipe, where dividing zero by zero would give NaN. A swipe
// time of two intervals still yields 0, not a negative interval.
INSTANTIATE_TEST_SUITE_P(
    FieldUpdater, IntervalRules,
    ::testing::Values(IntervalCase{"Plain", false, false, false, false, 1.0f, Interval, Interval},
                      IntervalCase{"SwipeIsAHardDrop", true, true, true, true, 1.0f, Interval, 0.0f},
                      IntervalCase{"BoostBeatsSlowdown", false, true, true, true, 1.0f, Interval, Interval / 2},
                      IntervalCase{"SlowdownWhenEnabled", false, false, true, true, 1.0f, Interval, Interval / 2},
                      IntervalCase{"TouchIgnoredWithoutSlowdown", false, false, true, false, 1.0f, Interval, Interval},
                      IntervalCase{"GravityDivides", false, false, false, false, 2.0f, Interval, Interval / 2},
                      IntervalCase{"GravityDividesBoost", false, true, false, false, 0.5f, Interval, Interval},
                      IntervalCase{"NoGravityNoSteps", false, false, false, false, 0.0f, Interval, Inf},
                      IntervalCase{"NoGravityDuringSwipe", true, false, false, false, 0.0f, Interval, Inf},
                      IntervalCase{"BelowZeroIsZero", true, false, false, false, 1.0f, 2 * Interval, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldUpdaterTest, StrictlyGreaterTimerAndLeftover) {
    h.PutBlock(BlockFormType::O, {4, 0});
    Updater().currentSandTime = Interval;
    // A step needs a timer strictly greater than the interval. Three intervals allow a step, two
    // allow another, and the one that is left equals the interval and stays in the timer.
    Updater().currentBlockTime = 3 * Interval;
    Updater().Prepare();
    EXPECT_EQ(h.GrainRow(0), 0) << "a timer equal to the interval gives no step, and the first run adds no time";
    EXPECT_EQ(h.field().Block()->Index.y, 2) << "three intervals exactly: two steps";
    EXPECT_EQ(Updater().currentBlockTime, Interval);

    // The tick adds 1/64, so both timers hold 9/64 against an interval of 8/64: one step each,
    // with 1/64 left. Seven more ticks only reach 8/64, and the eighth brings the next step.
    h.Tick();
    EXPECT_EQ(h.GrainRow(0), 1);
    EXPECT_EQ(h.field().Block()->Index.y, 3);
    EXPECT_EQ(Updater().currentSandTime, Step);
    EXPECT_EQ(Updater().currentBlockTime, Step);

    h.Tick(7);
    EXPECT_EQ(h.GrainRow(0), 1) << "eight steps of 1/64 are one interval exactly";
    h.Tick();
    EXPECT_EQ(h.GrainRow(0), 2);
    EXPECT_EQ(h.field().Block()->Index.y, 4);
}

TEST_F(FieldUpdaterTest, SeveralIntervalsGiveSeveralStepsInOnePass) {
    Updater().Prepare();
    // Five intervals plus the tick's own 1/64 pay for five steps and leave 1/64.
    Updater().currentSandTime = 5 * Interval;
    h.Tick();
    EXPECT_EQ(h.GrainRow(0), 5);
    EXPECT_EQ(Updater().currentSandTime, Step);
}

TEST_F(FieldUpdaterTest, RegionEndsSandStepsAndSkipsBlockSteps) {
    std::vector<std::string> rows = OpenField();
    // Two full rows of one colour join both sides of the field, which makes a region of 2 * 8 = 16
    // cells.
    rows[10] = rows[11] = std::string(8, '1');
    h.Draw(rows);
    h.PutBlock(BlockFormType::O, {4, 0});
    int regions = 0;
    auto sub = h.field().LineWasCompleted.Subscribe([&](int cells, int) { regions += cells; });
    Updater().currentSandTime = 3 * Interval + Step;
    Updater().currentBlockTime = 3 * Interval + Step;
    Updater().Prepare();
    EXPECT_EQ(regions, 16);
    EXPECT_EQ(h.GrainRow(0), 1) << "the region ends the sand steps after the first";
    // Only one of the three sand intervals is spent. The block timer keeps its whole amount, so
    // the skipped steps are still owed to the block.
    EXPECT_EQ(Updater().currentSandTime, 2 * Interval + Step);
    EXPECT_EQ(h.field().Block()->Index.y, 0);
    EXPECT_EQ(Updater().currentBlockTime, 3 * Interval + Step);
}

struct Freeze {
    const char* name;
    bool byPause;
};
// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const Freeze& c, std::ostream* os) { *os << c.name; }

class Freezes : public FieldUpdaterTest, public ::testing::WithParamInterface<Freeze> {};

TEST_P(Freezes, BothTimersWaitAndResumeWithTheTimeGathered) {
    Updater().Prepare();
    h.Tick(4);
    ASSERT_EQ(Updater().currentSandTime, 4 * Step);
    Cell& clearing = *h.field().CellsMatrix(11, 7);
    if (GetParam().byPause) {
        pause->SetIsPaused(true);
    } else {
        clearing.isEmpty = false;
        clearing.colorId = 1;
        h.field().MarkCompleted(clearing);
        // No painter runs in this harness to advance the animation, so the cell stays in the
        // middle of clearing until the test sets the value to zero.
        clearing.lineDisappearingAnimationValue = 0.5f;
    }
    // Of these twenty ticks only the first adds time, taking the timers from four steps to five.
    // The other nineteen find the loop waiting.
    h.Tick(20);
    EXPECT_EQ(Updater().currentSandTime, 5 * Step) << "the step that found the wait added its time";
    EXPECT_EQ(Updater().currentBlockTime, 5 * Step);
    EXPECT_EQ(h.GrainRow(0), 0);

    if (GetParam().byPause) pause->SetIsPaused(false);
    else clearing.lineDisappearingAnimationValue = 0.0f;
    // A frame without a fixed step lets the loop notice that the wait is over. The four ticks
    // after it bring the timer from 5/64 to 9/64, just past one interval.
    h.Frame();
    EXPECT_EQ(Updater().currentSandTime, 5 * Step) << "the frame that ends the wait adds nothing";
    h.Tick(4);
    EXPECT_EQ(h.GrainRow(0), 1);
    EXPECT_EQ(Updater().currentSandTime, Step);
}

INSTANTIATE_TEST_SUITE_P(FieldUpdater, Freezes, ::testing::Values(Freeze{"PauseLock", true}, Freeze{"Clearing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldUpdaterTest, SwipeDropLandsWithinOnePassAndKeepsTheLeftover) {
    h.PutBlock(BlockFormType::O, {4, 2});
    int landings = 0;
    auto sub = h.field().BlockLanded.Subscribe([&](Block&) {
        ++landings;
        Updater().IsBlockSwipe = false;  // as the input does for the next block
    });
    Updater().Prepare();
    Updater().IsBlockSwipe = true;
    // A swipe makes the interval zero, so the fall from row 2 to row 10 costs nothing. The step of
    // time set here and the one added by the tick are both left at the end.
    Updater().currentBlockTime = Step;
    h.Tick();
    EXPECT_EQ(landings, 1);
    // The square is two rows high, so index 10 is the lowest place in twelve rows.
    EXPECT_EQ(h.field().Block()->Index.y, 10);
    EXPECT_EQ(Updater().currentBlockTime, 2 * Step);
}

TEST_F(FieldUpdaterTest, ZeroIntervalsNeverLoopForever) {
    settings->timeBetweenSandSteps = 0.0f;
    // A negative interval has to be handled like zero: subtracting it would make the timer grow
    // with each step.
    settings->timeBetweenBlockSteps = -Interval;
    h.PutBlock(BlockFormType::O, {4, 2});
    int landings = 0;
    auto sub = h.field().BlockLanded.Subscribe([&](Block&) { ++landings; });
    Updater().Prepare();
    // The pass inside Prepare has both timers at zero, and zero is not greater than zero, so the
    // first steps come with this tick.
    h.Tick();
    EXPECT_EQ(h.GrainRow(0), 1) << "one sand step spends all the time";
    EXPECT_EQ(Updater().currentSandTime, 0.0f);
    EXPECT_EQ(landings, 1) << "one drop a pass, even when the landed block stays on the field";
    h.field().RemoveLastBlock();
    h.Tick();
    // Neither tick spent block time: the first dropped the block for free and the second had no
    // block to move.
    EXPECT_EQ(Updater().currentBlockTime, 2 * Step) << "no block and a zero interval: nothing spent";
}

TEST_F(FieldUpdaterTest, TinyIntervalsTakeABoundedNumberOfStepsAPass) {
    // Sixty rows leave room for two full passes of sixteen steps each, so the counts below are not
    // cut short by the floor.
    std::vector<std::string> rows(60, std::string(8, '.'));
    rows[0][0] = '3';
    h.Draw(rows);
    h.PutBlock(BlockFormType::O, {4, 0});
    settings->timeBetweenSandSteps = 1e-7f;
    settings->timeBetweenBlockSteps = 1e-7f;
    // So much time that subtracting one interval no longer changes the float.
    Updater().currentSandTime = 1000.0f;
    Updater().currentBlockTime = 1000.0f;
    Updater().Prepare();
    EXPECT_EQ(h.GrainRow(0), 16);
    EXPECT_EQ(h.field().Block()->Index.y, 16);
    h.Tick();
    EXPECT_EQ(h.GrainRow(0), 32) << "the time beyond the bound was dropped, not kept";
    EXPECT_EQ(h.field().Block()->Index.y, 32);
    EXPECT_LT(Updater().currentSandTime, 1.0f);

    // A pass its own landing stops only spends the block time: bounded as well.
    auto sub = h.field().BlockLanded.Subscribe([&](Block&) { Updater().StopUpdateField(); });
    // From row 54 the square reaches the floor at row 58, well within one pass's sixteen steps.
    // The handler then stops the loop from inside the pass that StartUpdatingField runs before it
    // returns.
    h.PutBlock(BlockFormType::O, {4, 54});
    Updater().currentBlockTime = 1000.0f;
    Updater().StartUpdatingField();
    EXPECT_FALSE(Updater().IsUpdatingField());
    EXPECT_LT(Updater().currentBlockTime, 1.0f);
}

TEST_F(FieldUpdaterTest, OverflowStopsTheLoopAndReviveRestartsIt) {
    std::vector<std::string> rows = OpenField();
    // The walls in columns 3 to 7 start right under the block, so it cannot move down from the top
    // rows. Column 0 stays open for the grain.
    for (int y = 2; y < 12; ++y) rows[static_cast<std::size_t>(y)] = "...#####";
    h.Draw(rows);
    h.PutBlock(BlockFormType::O, {4, 0});
    int overflows = 0;
    auto sub = h.field().RunOutOfSpaceForBlock.Subscribe([&](Block&) { ++overflows; });
    Updater().Prepare();
    Updater().currentBlockTime = 3 * Interval + Step;
    h.Tick();
    EXPECT_EQ(overflows, 1);
    EXPECT_FALSE(Updater().IsUpdatingField());
    // The timer starts the pass at three intervals and two steps. All three intervals are taken
    // off although the block fails on the first, which leaves the two steps.
    EXPECT_EQ(Updater().currentBlockTime, 2 * Step) << "the rest of the pass only spends block time";
    const float sand = Updater().currentSandTime;
    h.Tick(20);
    EXPECT_EQ(Updater().currentSandTime, sand);

    Updater().IsBlockAdditionalSpeed = true;
    Updater().Revive();
    EXPECT_TRUE(Updater().IsUpdatingField());
    EXPECT_FALSE(Updater().IsBlockAdditionalSpeed);
    // The sand timer still holds one step from before the overflow. Eight ticks bring it to 9/64,
    // enough for one sand step.
    h.Tick(8);
    EXPECT_EQ(h.GrainRow(0), 1) << "the revive's first run adds no time";
}

TEST_F(FieldUpdaterTest, LevelEndingStopsBothRoutinesAndStopsAreHarmless) {
    // The stops come before any start, and OnLevelEnding is called again at the end, because
    // callers may do either and nothing must happen.
    FieldUpdater& u = Updater();
    u.StopUpdateField();
    u.StopUpdateFieldOutOfMoves();
    u.Prepare();
    u.StartUpdateFieldDuringOutOfMoves();
    u.OnLevelEnding();
    EXPECT_FALSE(u.IsUpdatingField());
    EXPECT_FALSE(u.IsUpdatingFieldOutOfMoves());
    EXPECT_EQ(h.routines.Count(), 0u);
    EXPECT_EQ(h.field().RunOutOfSpaceForBlock.ListenerCount(), 0);
    u.OnLevelEnding();
}

TEST_F(FieldUpdaterTest, StartingTwiceRunsOneLoop) {
    Updater().StartUpdatingField();
    Updater().StartUpdatingField();
    // Two loops would add the time twice: nine ticks would then gather 18/64 and move the grain
    // two rows, not one.
    h.Tick(9);
    EXPECT_EQ(h.GrainRow(0), 1);
    EXPECT_EQ(h.routines.Count(), 1u);
}

TEST_F(FieldUpdaterTest, SettlingEndsAfterThreeStillStepsAndRaisesOnce) {
    std::vector<std::string> rows(5, std::string(4, '.'));
    rows[0][1] = '2';
    h.Draw(rows);
    int finished = 0;
    auto sub = Updater().WasUpdateFieldDuringOutOfMovesWasFinished.Subscribe([&] { ++finished; });
    pause->SetIsPaused(true);  // not consulted
    Updater().StartUpdateFieldDuringOutOfMoves();
    int frames = 0;
    // The settling interval is 1/32, two frames long, and this loop advances on plain frames
    // without fixed steps. The limit of 100 turns a grain that never lands into a failed assertion
    // and not a hang.
    while (h.GrainRow(1) < 4 && frames < 100) {
        h.Frame();
        ++frames;
    }
    ASSERT_EQ(h.GrainRow(1), 4);
    h.Frame();
    h.Frame();
    h.Frame();
    h.Frame();
    EXPECT_EQ(finished, 0) << "two still steps so far";
    // Forty frames are far more than the third still step needs, so a second raise would also show
    // up in the count.
    for (int i = 0; i < 40; ++i) h.Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Updater().IsUpdatingFieldOutOfMoves());
    EXPECT_EQ(h.routines.Count(), 0u);
}

TEST_F(FieldUpdaterTest, HandlersMayEndTheLevelInsideThePass) {
    std::vector<std::string> rows = OpenField();
    rows[10] = rows[11] = "111..111";
    h.Draw(rows);
    // The block has the same colour as the two bottom rows, so filling columns 3 and 4 joins them
    // from side to side.
    h.PutBlock(BlockFormType::O, {3, 6}, 1);  // lands in the gap and completes the bottom
    auto sub = h.field().LineWasCompleted.Subscribe([&](int, int) {
        // The level ends and the field is freed while the pass that raised the event is still
        // running. Ten intervals were put in the timer so that this pass has time left and must
        // notice that the field is gone.
        Updater().OnLevelEnding();
        h.provider->Field.reset();
    });
    Updater().Prepare();
    Updater().currentBlockTime = 10 * Interval;
    h.Tick();
    EXPECT_EQ(h.provider->Field, nullptr);
    EXPECT_FALSE(Updater().IsUpdatingField());
    h.Tick(10);
}

TEST_F(FieldUpdaterTest, HandlersMayDestroyTheUpdaterInsideThePass) {
    h.PutBlock(BlockFormType::O, {4, 9});
    // The updater is destroyed by a handler called from its own pass. After the event returns,
    // that pass may not touch the updater's members, and its routine has to be gone as well.
    auto sub = h.field().BlockLanded.Subscribe([&](Block&) { updater.reset(); });
    Updater().Prepare();
    Updater().currentBlockTime = 10 * Interval;
    h.Tick();
    EXPECT_EQ(updater, nullptr);
    h.Tick(10);
    EXPECT_EQ(h.routines.Count(), 0u);
}

TEST_F(FieldUpdaterTest, PassesAllocateNothing) {
    std::vector<std::string> rows(12, std::string(8, '4'));
    for (int y = 6; y < 12; ++y) rows[static_cast<std::size_t>(y)] = "........";
    h.Draw(rows);
    h.PutBlock(BlockFormType::T, {2, 0});
    Updater().Prepare();
    // Prepare and one tick run before counting starts, so buffers sized on first use are not
    // counted. The forty counted ticks cover five intervals, so they include real steps and not
    // just idle passes.
    h.Tick();
    ::Granulo::Testing::AllocationScope scope;
    h.Tick(40);
    EXPECT_EQ(scope.ThisThread(), 0u);
}

// Items as rectangles of cells; each cell's world position is its (column, row).
struct BoxItems final : IFieldItems, IFieldItemsProvider {
    struct Box {
        Item* item;
        float left, top, right, bottom;
    };
    int ItemCount() const override { return static_cast<int>(boxes.size()); }
    Item* ItemAt(int i) const override { return boxes[static_cast<std::size_t>(i)].item; }
    bool Covers(int i, Engine::Vector2 at) const override {
        const Box& b = boxes[static_cast<std::size_t>(i)];
        return at.x >= b.left && at.x <= b.right && at.y >= b.top && at.y <= b.bottom;
    }
    IFieldItems* Items() const override { return const_cast<BoxItems*>(this); }
    std::vector<Box> boxes;
};

// The addresses serve only to tell two items apart. There is no Item behind them, so they must not
// be dereferenced, and i may only be 0 or 1.
Item* FakeItem(int i) {
    static int places[2];
    return reinterpret_cast<Item*>(&places[i]);
}

TEST_F(FieldUpdaterTest, ItemsOccupyTheirCellsAndSandFlowsAroundThem) {
    std::vector<std::string> rows(12, std::string(8, '.'));
    rows[0] = "..333...";
    h.Draw(rows);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 8; ++x) h.field().SetWorldPosition(x, y, {static_cast<float>(x), static_cast<float>(y)});
    }
    auto items = std::make_shared<BoxItems>();
    items->boxes = {{FakeItem(0), 2, 6, 4, 7}, {FakeItem(1), 4, 7, 6, 8}};  // overlapping at (4, 7)
    updater = std::make_unique<FieldUpdater>(h.provider, settings, h.routines, pause, gravity, items);
    Updater().Prepare();
    // The first sand step takes nine ticks and each later one eight, so 96 ticks give eleven
    // steps, the last on tick 89. That is enough for the grains to come to rest.
    h.Tick(12 * 8);
    const auto row = [&](int y) {
        std::string out;
        for (int x = 0; x < 8; ++x) {
            // An item's letter wins over the sand, so a covered cell never reads as a grain or as
            // empty.
            const Cell& c = *h.field().CellsMatrix(y, x);
            out += c.doesContainItem ? (c.item == FakeItem(0) ? 'a' : 'b') : (c.isEmpty ? '.' : '3');
        }
        return out;
    };
    EXPECT_NE(row(5).substr(2, 3), "...") << "a grain rests on the item";
    EXPECT_EQ(row(6).substr(0, 5), "..aaa");
    EXPECT_EQ(row(7), "..aaabb.") << "a cell under two items holds the first";
    EXPECT_EQ(row(8), "....bbb.");
    EXPECT_FALSE(h.field().CellsMatrix(6, 3)->isEmpty);

    // A still item marks nothing, so the surface reads as unchanged.
    for (std::uint8_t& f : h.field().RowFlags()) f = 0;
    h.Tick(4);
    for (std::uint8_t f : h.field().RowFlags()) EXPECT_EQ(f & Cell::RowSurface, 0);

    // The first item goes: its cells are freed (the one it shared goes to the second)
    // and the grains fall through.
    items->boxes.erase(items->boxes.begin());
    h.Tick(12 * 8);
    EXPECT_EQ(row(7).substr(4), "bbb.");
    EXPECT_EQ(row(8), "....bbb.");
    EXPECT_EQ(h.field().CellsMatrix(7, 4)->item, FakeItem(1));
    EXPECT_EQ(h.field().CellsMatrix(6, 3)->item, nullptr);
    // Counts grains over the whole field: moving items in and out must neither swallow sand nor
    // create it.
    int grains = 0;
    for (const Cell* c : h.field().Cells()) grains += c->IsGrain() ? 1 : 0;
    EXPECT_EQ(grains, 3);
    EXPECT_EQ(row(5).substr(2, 2), "..") << "nothing holds the grains up where the first item was";
}

TEST(PauseController, CountsLocksAndNeverGoesBelowZero) {
    PauseController pause;
    // Unlocking with no lock held must leave the count at zero. If it went to -1, the next lock
    // would only bring it back to zero and would not pause.
    pause.SetIsPaused(false);
    EXPECT_EQ(pause.LockCount(), 0);
    pause.SetIsPaused(true);
    pause.SetIsPaused(true);
    pause.SetIsPaused(false);
    EXPECT_TRUE(pause.IsPaused());
    pause.SetIsPaused(false);
    pause.SetIsPaused(false);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_EQ(pause.LockCount(), 0);
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
