/*
 * Checks how touches become block moves, rotations and drops by running a real field, updater and
 * game input against a hand-driven pointer. The fixture puts a block on a field, fires
 * LevelStarted and enables the input; the tests then raise gestures and read the block index, the
 * events or the updater flags. Sideways drags are written in columns and converted through
 * LineSize, so they follow the screen size. A landed block is replaced at once, which lets one
 * drag span two blocks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/field/checkers/LevelSignals.h"
#include "game/field/input/GameInput.h"
#include "game/field/model/CellPool.h"
#include "platform/core/PlayerLoop.h"
#include "platform/engine/Routine.h"
#include "tests/game/field/input/FakeInputProvider.h"

namespace Veltro::Granulo::Testing {
namespace {

using Engine::Vector2;
using Orvane::Input::Swipe;
using Orvane::Input::SwipeDirection;

constexpr int Columns = 40;
constexpr Engine::Vector2Int Spawn{14, 10};
constexpr Engine::Vector2Int NextSpawn{6, 24};  // clear of the grains a landing leaves

struct FixedScreen final : IGameScreen {
    Vector2 Size() const override { return size; }
    Vector2 size{800.0f, 800.0f / 0.46205357f};
};

struct FakeBlockers final : IInputBlockerTest {
    bool IsOverBlocker(Vector2) override { return blocked; }
    bool blocked = false;
};

// A 40 x 40 field with a T block (unit 2) at column 14, under a game input that
// follows the level; a landed block is replaced by a new one at the spawn point.
class GameInputTest : public ::testing::Test {
public:
    // The order matters: the field and its block exist before LevelStarted fires, the signal is
    // declared before it is used, and the game is initialized before the signal is sent. IsEnabled
    // is set too, as drags are ignored without it.
    GameInputTest() {
        outside.MakeSharedEmpty();
        FieldParameters p;
        p.widthX = Columns;
        p.heightY = 40;
        p.blockSize = 2;
        provider->Field = std::make_shared<Field>(p, pool);
        bus->DeclareSignal<LevelStarted>();
        landed = field().BlockLanded.Subscribe([this](Block&) { PutBlock(BlockFormType::T, NextSpawn); });
        PutBlock();
        game.Initialize();
        bus->Fire<LevelStarted>();
        game.IsEnabled = true;
    }
    // The game lets go of the level first; then the field is released while the pool it was built
    // on still exists.
    ~GameInputTest() override {
        game.OnLevelEnding();
        provider->Field.reset();
    }

    Field& field() { return *provider->Field; }
    Block& block() { return *field().Block(); }
    // The index is set before the block is handed over, so the field receives it already in place.
    // Handing over a new block also ends a running swipe drop, which the swipe test checks.
    void PutBlock(BlockFormType form = BlockFormType::T, Engine::Vector2Int at = Spawn) {
        auto b = std::make_shared<Block>(form, 2, 2, pool, outside);
        b->Index = at;
        field().SetNewBlock(b);
    }
    float Column() const { return game.LineSize(); }
    // Presses at x = 400 and drags sideways by the given columns.
    void DragColumns(float columns) {
        input->Press({400, 900});
        // The repeated point is needed: the first DragTo raises dragStart alone, so starting at
        // the press point leaves the whole distance to the second call.
        input->DragTo({400, 900});
        input->DragTo({400 + columns * Column(), 900});
    }

    CellPool pool{8192};
    Cell outside;
    Engine::PlayerLoop loop;
    Engine::RoutineRunner routines{loop};
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    std::shared_ptr<FakeInputProvider> input = std::make_shared<FakeInputProvider>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<PauseController> pause = std::make_shared<PauseController>();
    std::shared_ptr<FieldUpdater> updater = std::make_shared<FieldUpdater>(
        provider, std::make_shared<FieldUpdateSettings>(), routines, pause,
        std::make_shared<FixedGravitySpeedCoefProvider>());
    std::shared_ptr<FixedScreen> screen = std::make_shared<FixedScreen>();
    std::shared_ptr<FakeBlockers> blockers = std::make_shared<FakeBlockers>();
    Orvane::Input::CustomInputSettings settings = [] {
        Orvane::Input::CustomInputSettings s;
        s.swipeAngle = 35.0f;
        return s;
    }();
    // Declared after the objects it is built from, since members are initialized in declaration
    // order.
    GameInput game{input, provider, bus, settings, updater, pause, screen, blockers};
    Engine::EventSubscription landed;
};

TEST_F(GameInputTest, ColumnSizeIsOneFieldColumnAtFiftyFivePercentOfAPortraitScreen) {
    // 0.55 * 800 / 40 = 11 units per column.
    EXPECT_NEAR(game.LineSize(), 0.55f * 800.0f / Columns, 1e-3f);
    // A wide game area still gives a positive size.
    EXPECT_GT(ColumnSize({1920, 1080}, Columns), 0.0f);
    // Both screens are 2000 high. Scaling the 900 wide result by 1000 / 900 would keep the same
    // share of the width, so a value below that means the wider screen gives a column a smaller
    // share.
    EXPECT_LT(ColumnSize({1000, 2000}, Columns), ColumnSize({900, 2000}, Columns) * 1000.0f / 900.0f);
}

struct FollowCase {
    const char* name;
    float columns;
    int moved;
};

class Follow : public GameInputTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Follow, BlockFollowsTheFingerByWholeColumnsHalvesToEven) {
    DragColumns(GetParam().columns);
    EXPECT_EQ(block().Index.x, Spawn.x + GetParam().moved);
}

// Exact halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Rounding
// halves up would turn 0.5 into 1 and 2.5 into 3, so these cases tell the two rules apart.
INSTANTIATE_TEST_SUITE_P(GameInput, Follow,
                         ::testing::Values(FollowCase{"LessThanHalf", 0.45f, 0}, FollowCase{"Half", 0.5f, 0},
                                           FollowCase{"OneAndAHalf", 1.5f, 2}, FollowCase{"TwoAndAHalf", 2.5f, 2},
                                           FollowCase{"LeftOneAndAHalf", -1.5f, -2},
                                           FollowCase{"ThreeAndABit", 3.2f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameInputTest, ClampingShiftsTheOriginSoMovingBackRespondsAtOnce) {
    DragColumns(60.0f);  // far beyond the right wall
    // The index belongs to the block matrix, so the offset of its last filled column is taken off
    // the last field column, 39. The drag asks for 14 + 60 = 74 and must stop here.
    const int right = Columns - 1 - block().RightSideOffset;
    EXPECT_EQ(block().Index.x, right);
    // One column back has to show at once. With the origin still at the press point, the finger
    // would first have to undo the part of the 60 columns that went past the wall.
    input->DragTo({input->position.x - Column(), 900});
    EXPECT_EQ(block().Index.x, right - 1);

    input->Release();
    DragColumns(-60.0f);
    // At the left wall the first filled column sits at field column 0, which puts the matrix index
    // at minus its left offset.
    EXPECT_EQ(block().Index.x, -block().LeftSideOffset);
    input->DragTo({input->position.x + 2 * Column(), 900});
    EXPECT_EQ(block().Index.x, -block().LeftSideOffset + 2);
}

TEST_F(GameInputTest, DragIntoSandLandsTheBlockAndCarriesOnWithTheNextOne) {
    // A column of sand two cells right of the block.
    const int wall = Spawn.x + block().RightSideOffset + 3;
    for (int y = 0; y < field().heightY; ++y) {
        Cell& c = *field().CellsMatrix(y, wall);
        c.isEmpty = false;
        c.colorId = 1;
        c.UpdateColorViewId();
    }
    // Holding the first block keeps it alive, so its successor cannot get the same address and the
    // comparison below is reliable.
    const std::shared_ptr<Block> first = field().BlockHandle();
    // Six columns are asked for but two are free. The block meets the sand and lands, and the
    // BlockLanded handler puts the next one at NextSpawn; the rest of this drag must not carry
    // over to it.
    DragColumns(6.0f);
    ASSERT_NE(field().BlockHandle(), first);
    EXPECT_EQ(block().Index.x, NextSpawn.x);  // the new block has not moved

    input->DragTo({input->position.x - 2 * Column(), 900});
    EXPECT_EQ(block().Index.x, NextSpawn.x - 2);
}

TEST_F(GameInputTest, DragIsGatedByEnabledAndByAnEarlyDownwardDrag) {
    game.IsEnabled = false;
    DragColumns(3.0f);
    EXPECT_EQ(block().Index.x, Spawn.x);
    input->Release();

    game.IsEnabled = true;
    input->timer.inTime = true;
    input->Press({400, 900});
    input->DragTo({400, 900});
    // The finger goes 33 units sideways and 200 down, about 9 degrees off the vertical, against a
    // swipe angle of 35.
    input->DragTo({400 + 3 * Column(), 700});  // mostly down, young: taken for a swipe
    EXPECT_EQ(block().Index.x, Spawn.x);
    input->timer.inTime = false;
    input->DragTo({400 + 3 * Column(), 690});  // too old for a swipe: follows from here
    EXPECT_EQ(block().Index.x, Spawn.x);
    // The origin was taken at the previous step, three columns over, so the block moves by 2 and
    // not by 5.
    input->DragTo({400 + 5 * Column(), 690});
    EXPECT_EQ(block().Index.x, Spawn.x + 2);
}

// The setup is a plain function pointer, which rules out lambdas with captures, so the objects to
// change come in as arguments.
struct TapCase {
    const char* name;
    void (*setup)(GameInputTest&, Field&, PauseController&, FieldUpdater&, FakeBlockers&);
    bool rotates;
};

class TapGates : public GameInputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapGates, TapRotatesUnlessGated) {
    int rotations = 0;
    auto sub = field().BlockWasRotated.Subscribe([&] { ++rotations; });
    GetParam().setup(*this, field(), *pause, *updater, *blockers);
    input->tap.Raise({400, 900});
    EXPECT_EQ(rotations, GetParam().rotates ? 1 : 0);
}

// Disabling the input stops drags but not taps, hence the case that still rotates with IsEnabled
// off. Each blocking case sets a single condition, so a failure points at one gate.
INSTANTIATE_TEST_SUITE_P(
    GameInput, TapGates,
    ::testing::Values(
        TapCase{"Plain", [](GameInputTest&, Field&, PauseController&, FieldUpdater&, FakeBlockers&) {}, true},
        TapCase{"NotGatedByEnabled",
                [](GameInputTest& t, Field&, PauseController&, FieldUpdater&, FakeBlockers&) { t.game.IsEnabled = false; },
                true},
        TapCase{"ClearingAnimation",
                [](GameInputTest&, Field& f, PauseController&, FieldUpdater&, FakeBlockers&) {
                    f.isPlayingCompletingAnimation = true;
                },
                false},
        TapCase{"OverBlocker",
                [](GameInputTest&, Field&, PauseController&, FieldUpdater&, FakeBlockers& b) { b.blocked = true; },
                false},
        TapCase{"Paused",
                [](GameInputTest&, Field&, PauseController& p, FieldUpdater&, FakeBlockers&) { p.SetIsPaused(true); },
                false},
        TapCase{"NoBlock",
                [](GameInputTest&, Field& f, PauseController&, FieldUpdater&, FakeBlockers&) { f.SetNewBlock(nullptr); },
                false},
        TapCase{"SwipeDrop",
                [](GameInputTest&, Field&, PauseController&, FieldUpdater& u, FakeBlockers&) { u.IsBlockSwipe = true; },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameInputTest, SwipeDownDropsOnlyTheBlockThatWasUnderTheFinger) {
    int swiped = 0;
    auto sub = game.BlockWasSwiped.Subscribe([&] { ++swiped; });
    input->Press({400, 900});
    PutBlock();  // the previous block landed during the touch
    // The touch began on another block, so this swipe must leave the new one alone.
    input->swipe.Raise(Swipe(SwipeDirection::Down));
    EXPECT_FALSE(updater->IsBlockSwipe);

    input->Release();
    // A fresh press ties the touch to the current block. From here on, the direction and the pause
    // are what hold the drop back.
    input->Press({400, 900});
    input->swipe.Raise(Swipe(SwipeDirection::Left));
    input->swipe.Raise(Swipe(SwipeDirection::DownLeft));
    EXPECT_FALSE(updater->IsBlockSwipe);
    pause->SetIsPaused(true);
    input->swipe.Raise(Swipe(SwipeDirection::Down));
    EXPECT_FALSE(updater->IsBlockSwipe);
    pause->SetIsPaused(false);
    input->swipe.Raise(Swipe(SwipeDirection::Down));
    EXPECT_TRUE(updater->IsBlockSwipe);
    // Five swipes were raised and one was accepted.
    EXPECT_EQ(swiped, 1);

    // A dropping block ignores drags; the next block clears the drop.
    DragColumns(3.0f);
    EXPECT_EQ(block().Index.x, Spawn.x);
    PutBlock();
    EXPECT_FALSE(updater->IsBlockSwipe);
}

TEST_F(GameInputTest, PointerUpResetsTheBlockTimerWhenSlowDownWasSet) {
    updater->currentBlockTime = 0.07f;
    // No press came first, so slow down is off and the timer must keep its value.
    input->up.Raise({});
    EXPECT_FLOAT_EQ(updater->currentBlockTime, 0.07f);

    input->Press({400, 900});
    EXPECT_TRUE(updater->IsBlockSlowDown);
    // Set by hand so that the release has a boost to clear.
    updater->IsBlockAdditionalSpeed = true;
    input->Release();
    EXPECT_EQ(updater->currentBlockTime, 0.0f);
    EXPECT_FALSE(updater->IsBlockSlowDown);
    EXPECT_FALSE(updater->IsBlockAdditionalSpeed);
}

TEST_F(GameInputTest, FollowsEachLevelFromItsStartToItsEnding) {
    game.OnLevelEnding();
    DragColumns(3.0f);
    EXPECT_EQ(block().Index.x, Spawn.x);
    input->Release();

    // The next level brings a new field.
    landed.Reset();
    FieldParameters p = field().fieldParameters;
    provider->Field = std::make_shared<Field>(p, pool);
    PutBlock();
    // The signal alone attaches the game to the new field; Initialize is not called a second time.
    bus->Fire<LevelStarted>();
    DragColumns(3.0f);
    EXPECT_EQ(block().Index.x, Spawn.x + 3);
}

}  // namespace
}  // namespace Veltro::Granulo::Testing

namespace Veltro::Granulo::Testing {
namespace {

TEST_F(GameInputTest, DraggingDownFarEnoughBoostsOnlyThroughTheVerticalRoutine) {
    input->Press({400, 900});
    input->DragTo({400, 900});  // the drag origin
    input->DragTo({400, 700});
    EXPECT_FALSE(updater->IsBlockAdditionalSpeed) << "no gesture reaches the boost";

    // Two percent of a height of about 1731.4, so roughly 34.6 units.
    const float boost = screen->size.y * 0.02f;
    struct Step {
        float y;
        bool boosted;
    };
    // A step that does not boost takes the origin along, so the next is measured from it.
    const Step steps[] = {{900 - 30, false}, {870 - 40, true}, {870 - (boost - 0.5f), false},
                          {870 - (boost - 0.5f) - (boost + 0.5f), true}, {900, false}};
    // Going 30 down stays under 34.6 and moves the origin to 870. From there 40 boosts and leaves
    // the origin in place, 34.1 does not boost and moves it to about 835.9, and a further 35.1
    // boosts again. Going back up to 900 ends the boost.
    for (const Step& step : steps) {
        game.ProcessVerticalInput(step.y);
        EXPECT_EQ(updater->IsBlockAdditionalSpeed, step.boosted) << step.y;
    }
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
