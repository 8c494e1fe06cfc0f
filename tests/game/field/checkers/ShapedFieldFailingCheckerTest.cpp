#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/field/checkers/LevelSignals.h"
#include "game/field/checkers/ShapedFieldFailingChecker.h"
#include "tests/game/field/update/LoopHarness.h"

namespace Veltro::Granulo {
namespace {

using Testing::LoopHarness;

// Blocks of one unit cell per square: O is 2 x 2, the flat I a row of 4 in a 4 x 4 matrix.
std::shared_ptr<Block> MakeBlock(CellPool& pool, Cell& outside, BlockFormType form) {
    return std::make_shared<Block>(form, 1, 2, pool, outside);
}

struct PlaceCase {
    const char* name;
    std::vector<std::string> rows;
    BlockFormType form;
    std::optional<Engine::Vector2Int> expected;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class BlockPlacesTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BlockPlacesTest, FindsTheFirstFreeIndex) {
    const PlaceCase& c = GetParam();
    LoopHarness h;
    h.Draw(c.rows);
    auto block = MakeBlock(h.pool, h.outside, c.form);
    BlockPlaces places;
    places.Scan(h.field());
    const auto found = places.FindPlace(*block);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
        EXPECT_EQ(found->x, c.expected->x);
        EXPECT_EQ(found->y, c.expected->y);
        block->Index = *found;
        EXPECT_TRUE(h.field().CanPutBlock(*block));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockPlacesTest,
    ::testing::Values(
        PlaceCase{"EmptyFieldTopLeft", {"....", "....", "...."}, BlockFormType::O, Engine::Vector2Int{0, 0}},
        PlaceCase{"HoleBetweenWalls", {"####", "##.#", "#..#", "#..#"}, BlockFormType::O, Engine::Vector2Int{1, 2}},
        PlaceCase{"SandBlocksLikeWalls", {"11..", "1...", "...."}, BlockFormType::O, Engine::Vector2Int{2, 0}},
        PlaceCase{"NoSquareHole", {"#.#.", ".#.#", "#.#."}, BlockFormType::O, std::nullopt},
        // The flat I lies in row 1 of its matrix: a free row of four at row 1 or below.
        PlaceCase{"FlatRowBelowTheTop", {"#...", "....", "....", "...."}, BlockFormType::I, Engine::Vector2Int{0, 0}},
        PlaceCase{"RowTooNarrow", {"#...", "#...", "#...", "#..."}, BlockFormType::I, std::nullopt},
        // Its matrix must lie inside the field even where it holds no grain.
        PlaceCase{"MatrixTallerThanField", {"....", "...."}, BlockFormType::I, std::nullopt}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A spawner that hands out forms from a list.
class ScriptedSpawner final : public GammaBlockSpawner {
public:
    using GammaBlockSpawner::GammaBlockSpawner;
    std::deque<BlockFormType> forms;

protected:
    BlockFormType GetNextBlockType() override {
        const BlockFormType form = forms.empty() ? BlockFormType::O : forms.front();
        if (!forms.empty()) forms.pop_front();
        return form;
    }
};

class FlatColoring final : public IBlockColoring {
public:
    int ColorSetCount() const override { return 5; }
    int ShadeCount(int) const override { return 3; }
    std::optional<int> DesignShade(BlockFormType, int, int) const override { return 0; }
};

class NoPainter final : public IBlockCellPainter {
public:
    void CalculateCellBlockColor(Block&) const override {}
};

std::shared_ptr<FieldSettings> UnitBlocks() {
    auto settings = std::make_shared<FieldSettings>();
    settings->fieldParameters.blockSize = 1;
    return settings;
}

class ShapedFieldFailingCheckerTest : public ::testing::Test {
protected:
    ShapedFieldFailingCheckerTest() {
        bus->DeclareSignal<LevelStarted>();
        bus->DeclareSignal<LevelFailing>();
        failings_ = bus->Subscribe<LevelFailing>([this] { ++failings; });
        checker.Initialize();
    }

    // A new level on the drawn field with next and switch blocks of these forms.
    void Start(const std::vector<std::string>& rows, BlockFormType next, BlockFormType other) {
        h.Draw(rows);
        spawner->forms = {next, other};
        spawner->Prepare(h.field(), std::make_shared<FlatColoring>());
        bus->Fire(LevelStarted{});
    }
    // A sand step of the field loop, then the frame's fixed step.
    void Step(int times = 1) {
        for (int i = 0; i < times; ++i) {
            h.field().SandStep();
            h.Tick();
        }
    }

    LoopHarness h;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<FieldSettings> settings = UnitBlocks();
    std::shared_ptr<CellPool> pool = std::make_shared<CellPool>(512);
    std::shared_ptr<ScriptedSpawner> spawner = std::make_shared<ScriptedSpawner>(
        settings, pool, std::make_shared<NoPainter>(), std::make_shared<FixedColorsAmountProvider>(3));
    ShapedFieldFailingChecker checker{bus, h.provider, spawner, h.routines};
    int failings = 0;
    Engine::SignalSubscription failings_;
};

TEST_F(ShapedFieldFailingCheckerTest, FiresOnceWhenNeitherBlockFitsWithTheSandAtRest) {
    // Room for the flat I only, and neither block is one.
    Start({"####", "....", "####", "####"}, BlockFormType::O, BlockFormType::T);
    EXPECT_TRUE(checker.IsCheckPending());
    h.Tick(3);  // no sand step yet: the field loop has not started
    EXPECT_EQ(failings, 0);
    Step();
    EXPECT_EQ(failings, 1);
    EXPECT_TRUE(checker.WasFired());
    Step(3);
    EXPECT_EQ(failings, 1);
}

TEST_F(ShapedFieldFailingCheckerTest, TheSwitchBlockKeepsTheLevelGoing) {
    Start({"####", "....", "####", "####"}, BlockFormType::O, BlockFormType::I);
    Step(2);
    EXPECT_EQ(failings, 0);
    EXPECT_FALSE(checker.IsCheckPending());
}

TEST_F(ShapedFieldFailingCheckerTest, WaitsForTheSandThatAPlacementMoves) {
    // A 2 x 2 hole at the bottom and a ledge above it: the first O fits, then nothing.
    Start({"##..##", "##..##", "##..##", "##..##"}, BlockFormType::O, BlockFormType::O);
    spawner->forms = {BlockFormType::O};
    Step();
    EXPECT_EQ(failings, 0);
    spawner->NextBlock()->Index = {2, 0};
    spawner->SpawnNext({2, 0});  // lands at the top, falls two rows
    EXPECT_TRUE(checker.IsCheckPending());
    h.Tick();
    EXPECT_EQ(failings, 0) << "checked before a sand step";
    Step();  // the grains fall
    EXPECT_EQ(failings, 0) << "checked while the sand moved";
    Step(3);
    EXPECT_EQ(failings, 0) << "the top two rows are still free";
    spawner->NextBlock()->Index = {2, 0};
    spawner->SpawnNext({2, 0});
    Step(3);
    EXPECT_EQ(failings, 1);
}

TEST_F(ShapedFieldFailingCheckerTest, TheEndingStepStopsTheCheckAndTheNextLevelReArmsIt) {
    Start({"####", "....", "####", "####"}, BlockFormType::O, BlockFormType::O);
    checker.OnLevelEnding();
    Step(2);
    EXPECT_EQ(failings, 0);
    Start({"####", "....", "####", "####"}, BlockFormType::O, BlockFormType::O);
    Step();
    EXPECT_EQ(failings, 1);
}

}  // namespace
}  // namespace Veltro::Granulo
