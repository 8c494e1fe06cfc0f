/*
 * Exercises the three block spawners against a real field: the game's, the shop's and the one for
 * shaped fields. Prepare makes a waiting block with form, colour and shades; spawning moves it to
 * the field and makes the next. The fakes fix what a spawner would read from the rest of the game:
 * colour sets, level number, owned skin and painter. Random numbers are seeded, and expected
 * counts follow from the bag rule that every form comes once in seven draws. Tests change the
 * shared settings before they prepare a spawner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "game/field/model/CellPool.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "platform/core/Random.h"
#include "tests/support/AllocationCounter.h"

namespace Veltro::Granulo {
namespace {

// Colour ids at or beyond the number of sets have no shades. Design shades follow a formula, so a
// test can recompute the shade of any grain: row 3, column 4 gives (3 + 8) % 10 = 1.
class FakeColoring final : public IBlockColoring {
public:
    explicit FakeColoring(int sets, int shades = 5) : sets_(sets), shades_(shades) {}
    int ColorSetCount() const override { return sets_; }
    int ShadeCount(int colorId) const override { return colorId < sets_ ? shades_ : 0; }
    std::optional<int> DesignShade(BlockFormType form, int row, int column) const override {
        if (form == missing) return std::nullopt;
        return (row + 2 * column) % 10;
    }
    // The form that has no design. The default is a value outside the real forms, so none is
    // missing until a test names one.
    BlockFormType missing = static_cast<BlockFormType>(-1);

private:
    int sets_;
    int shades_;
};

class CountingPainter final : public IBlockCellPainter {
public:
    void CalculateCellBlockColor(Block&) const override { ++calls; }
    // Mutable because the painter's method is const.
    mutable int calls = 0;
};

struct Level final : ILevelNumberSource {
    int LevelNumber() const override { return number; }
    int number = 2;
};

struct Skin final : IEquippedSandSkin {
    int EquippedColorSetCount() const override { return sets; }
    int sets = 4;
};

class SpawnerTest : public ::testing::Test {
protected:
    // Seeding makes each run draw the same forms and colours. The field's measures are filled in
    // first, since the field is built from them.
    SpawnerTest() {
        Engine::Random::InitState(2024);
        settings->fieldParameters.widthX = 80;
        settings->fieldParameters.heightY = 70;
        settings->fieldParameters.blockSize = 2;
        field = std::make_shared<Field>(settings->fieldParameters, *pool);
    }
    // The field takes its cells from the pool, so it is released first.
    ~SpawnerTest() override { field.reset(); }

    // Not called by the fixture itself, so that a test can adjust settings, level or colours
    // beforehand.
    std::unique_ptr<GameBlockSpawner> Game() {
        return std::make_unique<GameBlockSpawner>(settings, pool, painter, level, colors);
    }

    std::shared_ptr<FieldSettings> settings = std::make_shared<FieldSettings>();
    std::shared_ptr<CellPool> pool = std::make_shared<CellPool>(20000);
    std::shared_ptr<CountingPainter> painter = std::make_shared<CountingPainter>();
    std::shared_ptr<Level> level = std::make_shared<Level>();
    std::shared_ptr<FixedColorsAmountProvider> colors = std::make_shared<FixedColorsAmountProvider>(3);
    // Five sets, of which set 0 is the wall's, leaving ids 1 to 4 for sand.
    std::shared_ptr<FakeColoring> coloring = std::make_shared<FakeColoring>(5);
    std::shared_ptr<Field> field;
};

TEST(BlockBag, SevenDrawsGiveEveryFormOnceThenANewBag) {
    Engine::Random::InitState(3);
    const FieldSettings settings;
    BlockBag bag;
    std::set<BlockFormType> seen;
    for (int i = 0; i < 7; ++i) seen.insert(bag.Next(settings.allBlockFormTypes));
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_TRUE(bag.Remaining().empty());
    // The eighth draw finds the bag empty, refills it with seven forms and takes one, so six
    // remain.
    bag.Next(settings.allBlockFormTypes);
    EXPECT_EQ(bag.Remaining().size(), 6u);
}

TEST_F(SpawnerTest, BagCarriesOverPrepare) {
    auto spawner = Game();
    spawner->Prepare(*field, coloring);
    // Each Prepare draws one waiting block. Two draws from the same bag leave five; a bag
    // restarted by Prepare would leave six.
    spawner->Prepare(*field, coloring);
    EXPECT_EQ(spawner->Bag().Remaining().size(), 5u);
}

TEST_F(SpawnerTest, LevelOneTurnsOIntoL) {
    for (const int number : {1, 2}) {
        level->number = number;
        auto spawner = Game();
        spawner->Prepare(*field, coloring);
        std::map<BlockFormType, int> counts;
        // Seventy draws are ten full bags, so each form comes exactly ten times whatever the
        // order. On level 1 the ten O blocks become L, which makes 10 + 10 = 20.
        for (int i = 0; i < 70; ++i) {
            // The waiting block is counted before it is spawned, so each block is counted once.
            ++counts[spawner->NextBlock()->BlockFormType];
            spawner->SpawnNext();
        }
        EXPECT_EQ(counts[BlockFormType::O], number == 1 ? 0 : 10) << "level " << number;
        EXPECT_EQ(counts[BlockFormType::L], number == 1 ? 20 : 10) << "level " << number;
    }
}

TEST_F(SpawnerTest, ColourIdsRunFromOneToTheCount) {
    struct Case {
        int amount;
        std::set<int> expected;
    };
    // An amount of 0 still gives colour 1, as blocks need a colour and id 0 is the wall's.
    for (const Case& c : {Case{1, {1}}, Case{3, {1, 2, 3}}, Case{0, {1}}}) {
        colors->Set(c.amount);
        auto spawner = Game();
        spawner->Prepare(*field, coloring);
        std::set<int> seen;
        // Forty draws make it practically certain that each of three colours turns up.
        for (int i = 0; i < 40; ++i) {
            seen.insert(spawner->NextBlock()->colorId);
            spawner->SpawnNext();
        }
        EXPECT_EQ(seen, c.expected) << c.amount << " colours";
    }
}

TEST_F(SpawnerTest, MoreColoursThanTheSetHoldsIsRefused) {
    colors->Set(5);  // four sand sets beside the wall
    auto spawner = Game();
    try {
        spawner->Prepare(*field, coloring);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Colors amount 5 is more than the coloring set holds (4)");
    }
    // The same spawner now succeeds, so the amount is read at Prepare and a refusal leaves the
    // spawner usable.
    colors->Set(4);
    EXPECT_NO_THROW(spawner->Prepare(*field, coloring));
}

TEST_F(SpawnerTest, EdgesTakeTheFirstShadeInnerGrainsRandomOnes) {
    // Larger unit squares, so that a block has grains with no empty neighbour.
    settings->fieldParameters.blockSize = 4;
    auto spawner = Game();
    spawner->Prepare(*field, coloring);
    const Block& block = *spawner->NextBlock();
    std::set<int> innerShades;
    bool edgeViewKept = false;
    for (const Cell* c : block.Cells) {
        if (c->isEmpty) continue;
        EXPECT_TRUE(c->ViewChanged());
        if (c->HasAnyEmptyNeighbour()) {
            EXPECT_EQ(c->colorShiftIndex, 0);
            // A view id is the colour id times ten plus a shade, so colour 2 in its first shade
            // would be 20. An edge grain with another view id still shows the shade drawn for it,
            // although its shift index is already 0.
            edgeViewKept |= c->colorViewId != c->colorId * 10;
        } else {
            innerShades.insert(c->colorShiftIndex);
        }
    }
    EXPECT_GT(innerShades.size(), 1u);
    EXPECT_TRUE(edgeViewKept) << "the view id keeps the drawn shade until landing";
    // Painting is done once for the block, not once per grain.
    EXPECT_EQ(painter->calls, 1);
}

TEST_F(SpawnerTest, BlocksStartCentredOnRowOne) {
    settings->fieldParameters.blockSize = 8;
    std::map<BlockFormType, int> columns;
    auto spawner = Game();
    spawner->Prepare(*field, coloring);
    // Two full bags, so every form is seen.
    for (int i = 0; i < 14; ++i) {
        const Block& b = *spawner->NextBlock();
        columns[b.BlockFormType] = b.Index.x;
        EXPECT_EQ(b.Index.y, 1);
        spawner->SpawnNext();
    }
    EXPECT_EQ(columns[BlockFormType::I], 25);
    EXPECT_EQ(columns[BlockFormType::O], 33);
    EXPECT_EQ(columns[BlockFormType::T], 29);
    EXPECT_EQ(columns[BlockFormType::Z], 29);
}

TEST_F(SpawnerTest, SpawnNextPlacesTheWaitingBlockAndLandingsSpawnAgain) {
    auto spawner = Game();
    spawner->Prepare(*field, coloring);
    int nextEvents = 0, spawned = 0;
    auto s1 = spawner->NewNextBlock.Subscribe([&] { ++nextEvents; });
    auto s2 = field->NewBlockSpawned.Subscribe([&](Block&) { ++spawned; });
    EXPECT_EQ(nextEvents, 0) << "Prepare raises nothing";
    // Kept only to compare identity; the block itself moves from the spawner to the field.
    const Block* waiting = spawner->NextBlock().get();
    spawner->SpawnNext();
    EXPECT_EQ(field->Block(), waiting);
    EXPECT_NE(spawner->NextBlock().get(), waiting);
    EXPECT_EQ(nextEvents, 1);
    while (field->Block() == waiting) field->BlockStep();
    // Nobody called SpawnNext a second time: the landing made the spawner do it, which also raised
    // NewNextBlock again.
    EXPECT_EQ(spawned, 2) << "the landing put the next block on the field";
    EXPECT_EQ(nextEvents, 2);
}

// Spawned blocks live in reused memory: after the first few, spawning allocates
// nothing, and a block that is gone is still gone for those who watched it.
TEST_F(SpawnerTest, SpawningReusesBlockMemoryAndGoneBlocksStayGone) {
    auto spawner = Game();
    spawner->Prepare(*field, coloring);
    // Warms up: the first spawns may still allocate the memory that later ones reuse.
    for (int i = 0; i < 10; ++i) spawner->SpawnNext();
    std::weak_ptr<Block> earlier = field->BlockHandle();
    ::Granulo::Testing::AllocationScope scope;
    // Fifty spawns also pass through several bag refills, so those must not allocate either.
    for (int i = 0; i < 50; ++i) spawner->SpawnNext();
    EXPECT_EQ(scope.ThisThread(), 0u);
    // A weak pointer follows the block's ownership and not its address, so it stays expired even
    // when a new block sits in the same memory.
    EXPECT_TRUE(earlier.expired()) << "a replaced block is not handed out again as itself";
    EXPECT_NE(earlier.lock(), field->BlockHandle());
}

TEST_F(SpawnerTest, ShopCyclesTheSkinColoursFromOne) {
    auto skin = std::make_shared<Skin>();
    // The shop needs neither a painter nor a level number; its colours come from the equipped
    // skin.
    ShopBlockSpawner shop(settings, pool, nullptr, skin);
    shop.Prepare(*field, coloring);
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i) {
        ids.push_back(shop.NextBlock()->colorId);
        shop.Respawn();
    }
    // Four sets less the wall's leave three colours, taken in turn and not at random.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 1, 2, 3}));

    // The column is drawn at random, so it is tried repeatedly. The side offsets keep the block's
    // filled part within the 80 columns.
    for (int i = 0; i < 20; ++i) {
        shop.ChangeNextBlockXIndex();
        const Block& b = *shop.NextBlock();
        EXPECT_GE(b.Index.x, b.LeftSideOffset);
        EXPECT_LT(b.Index.x, 80 - b.RightSideOffset);
    }
}

TEST_F(SpawnerTest, ShopWithOnlyTheWallSetGivesColourOne) {
    auto skin = std::make_shared<Skin>();
    skin->sets = 1;
    ShopBlockSpawner shop(settings, pool, nullptr, skin);
    // With one set the colouring has no shades for colour 1, so the spawner must also cope with a
    // shade count of zero.
    shop.Prepare(*field, std::make_shared<FakeColoring>(1));
    for (int i = 0; i < 3; ++i) {
        shop.Respawn();
        EXPECT_EQ(shop.NextBlock()->colorId, 1);
    }
}

TEST_F(SpawnerTest, ShapedFieldKeepsNextAndSwitchBlocks) {
    GammaBlockSpawner gamma(settings, pool, painter, colors);
    gamma.Prepare(*field, coloring);
    int events = 0;
    auto sub = gamma.NewNextBlock.Subscribe([&] { ++events; });
    // Shared pointers, so both blocks can still be compared and inspected after the spawner has
    // let go of them.
    const auto next = gamma.NextBlock();
    const auto other = gamma.SwitchBlock();
    EXPECT_EQ(next->Index.y, 30);
    for (const Cell* c : next->Cells) {
        if (!c->isEmpty) {
            // Shades come from the design by the grain's place in the block, not at random; this
            // repeats the fake's formula with y as row and x as column.
            EXPECT_EQ(c->colorShiftIndex, (c->index.y + 2 * c->index.x) % 10);
        }
    }

    // Switching swaps the two blocks without making new ones, so two switches restore the first
    // state. Each raises one event.
    gamma.Switch();
    EXPECT_EQ(gamma.NextBlock(), other);
    gamma.Switch();
    EXPECT_EQ(gamma.NextBlock(), next);
    EXPECT_EQ(events, 2);

    int landed = 0;
    auto landSub = field->BlockLanded.Subscribe([&](Block&) { ++landed; });
    next->Index = {10, 40};
    // The block lands right where it is put, without falling: the field holds no block afterwards
    // and the grains stay. The switch block moves up to be next and a new one takes its place.
    gamma.SpawnNext({10, 40});
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(field->Block(), nullptr);
    EXPECT_TRUE(next->isDisposed);
    EXPECT_EQ(gamma.NextBlock(), other);
    EXPECT_NE(gamma.SwitchBlock(), nullptr);
    EXPECT_EQ(events, 3);
    int grains = 0;
    for (const Cell* c : field->Cells()) grains += c->IsGrain() ? 1 : 0;
    // The field was empty before, so all the grains come from this block: 4 * 4 = 16.
    EXPECT_EQ(grains, 16) << "four unit squares of 2 x 2 grains";
}

TEST_F(SpawnerTest, ShapedFieldNeedsADesignForEveryForm) {
    coloring->missing = BlockFormType::T;
    GammaBlockSpawner gamma(settings, pool, painter, colors);
    // Each Prepare makes a next and a switch block. Four calls ask for eight forms, more than one
    // bag of seven holds, so T comes up whatever the order.
    EXPECT_THROW(
        for (int i = 0; i < 4; ++i) gamma.Prepare(*field, coloring), std::invalid_argument);
}

}  // namespace
}  // namespace Veltro::Granulo
