/*
 * Checks placing blocks by dragging a picture from a preview onto the field, with a real spawner
 * and field and a fake view of known size. A drag that starts on the preview carries the picture
 * along; at drag end its position is turned into a cell index, and the block is either written
 * into the field or the picture flies back. The tests read the outcome from the picture, the
 * grains in the field and the spawner's two waiting blocks. A level needs its field and a prepared
 * spawner before LevelStarted fires.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/field/checkers/LevelSignals.h"
#include "game/field/input/GammaGameInput.h"
#include "game/field/model/CellPool.h"
#include "platform/core/Random.h"
#include "tests/game/field/input/FakeInputProvider.h"

namespace Veltro::Granulo::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector2Int;

// A field picture of 400 x 700 units at (500, 1000) for a 40 x 70 field: ten units a cell.
struct FakeView final : IShapedFieldDropView {
    // Picks up within 50 units of the preview's fixed place, wherever the picture itself is.
    bool IsOverPreview(Vector2 p) override { return Vector2::Distance(p, previewAt) < 50.0f; }
    Vector2 PicturePosition() const override { return picture; }
    void SetPicturePosition(Vector2 p) override { picture = p; }
    // Jumps at once and records the target, so a test can tell a flight back from a plain
    // SetPicturePosition.
    void FlyPictureTo(Vector2 p) override {
        flownTo = p;
        picture = p;
    }
    Vector2 PictureSize() const override { return {100, 100}; }
    // Positions are centres and y grows upwards, so the field covers x from 300 to 700 and y from
    // 650 to 1350, with row 0 at the top.
    Vector2 FieldPosition() const override { return {500, 1000}; }
    Vector2 FieldSize() const override { return {400, 700}; }
    float UiScale() const override { return 1.0f; }
    Vector2Int PreviewBlockOffset() const override { return {1, 1}; }
    Engine::Event<>& SwitchClicked() override { return switchClicked; }

    Vector2 previewAt{900, 1600};
    Vector2 picture{900, 1600};
    std::optional<Vector2> flownTo;
    Engine::Event<> switchClicked;
};

// Gives the same answers for any block, so colouring adds no variation to the tests.
struct PlainColoring final : IBlockColoring {
    int ColorSetCount() const override { return 5; }
    int ShadeCount(int) const override { return 3; }
    std::optional<int> DesignShade(BlockFormType, int, int) const override { return 0; }
};

class GammaGameInputTest : public ::testing::Test {
protected:
    GammaGameInputTest() {
        // A fixed seed makes the draws from Engine::Random repeat between runs; it has to come
        // before the spawner is prepared.
        Engine::Random::InitState(11);
        settings->fieldParameters.widthX = 40;
        settings->fieldParameters.heightY = 70;
        settings->fieldParameters.blockSize = 2;
        bus->DeclareSignal<LevelStarted>();
        NewLevel();
        game.Initialize();
        bus->Fire<LevelStarted>();
    }
    ~GammaGameInputTest() override {
        game.OnLevelEnding();
        provider->Field.reset();
    }

    // Leaves LevelStarted to the caller, which fires it once the field and the spawner are ready.
    void NewLevel() {
        provider->Field = std::make_shared<Field>(settings->fieldParameters, *pool);
        spawner->Prepare(*provider->Field, std::make_shared<PlainColoring>());
    }
    // Drags the picture from the preview to the given position and lets go.
    void DropAt(Vector2 to, Vector2 grab = {900, 1600}) {
        input->Press(grab);
        input->DragTo(grab);
        // The pointer moves by the distance the picture still has to go. From (900, 1600) to (424,
        // 1114) that is (-476, -486), so the grab point does not need to be the picture's centre,
        // just close enough to the preview to pick it up.
        input->DragTo(grab + (to - view->picture));
        // Release does not raise dragEnd, and this event is what makes the game try to place the
        // block.
        input->dragEnd.Raise(Orvane::Input::Drag(grab, input->position, input->position));
        input->Release();
    }
    int Grains() const {
        int n = 0;
        for (const Cell* c : provider->Field->Cells()) n += c->IsGrain() ? 1 : 0;
        return n;
    }

    std::shared_ptr<FieldSettings> settings = std::make_shared<FieldSettings>();
    std::shared_ptr<CellPool> pool = std::make_shared<CellPool>(8192);
    std::shared_ptr<FieldProvider> provider = std::make_shared<FieldProvider>();
    std::shared_ptr<GammaBlockSpawner> spawner = std::make_shared<GammaBlockSpawner>(
        settings, pool, nullptr, std::make_shared<FixedColorsAmountProvider>(3));
    std::shared_ptr<FakeInputProvider> input = std::make_shared<FakeInputProvider>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<PauseController> pause = std::make_shared<PauseController>();
    std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
    GammaGameInput game{input, provider, bus, spawner, pause, view};
};

struct IndexCase {
    const char* name;
    Vector2 picture;
    Vector2Int expected;  // before clamping
};

class DropIndex : public GammaGameInputTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(DropIndex, TopLeftCornerCellPlusThePreviewOffsetClampedIntoTheField) {
    view->picture = GetParam().picture;
    // The upper limit depends on the block drawn: a matrix of this size must end within 40 columns
    // and 70 rows.
    const int size = spawner->NextBlock()->Size;
    const Vector2Int e = GetParam().expected;
    EXPECT_EQ(game.NextBlockRendererSpawningFieldIndex(),
              (Vector2Int{std::clamp(e.x, 0, 40 - size), std::clamp(e.y, 0, 70 - size)}));
}

// The 100 x 100 picture has its top left corner 50 left of and 50 above its centre. For Inside
// that is (374, 1164), so the column is 74 / 10 = 7.4, rounded to 7, and the row is 186 / 10 =
// 18.6, rounded to 19; the offset (1, 1) makes it (8, 20). HalfColumnToEven gives 2.5, which goes
// to 2 and then 3.
INSTANTIATE_TEST_SUITE_P(GammaGameInput, DropIndex,
                         ::testing::Values(IndexCase{"TopLeft", {400, 1300}, {6, 1}},
                                           IndexCase{"Inside", {424, 1114}, {8, 20}},
                                           IndexCase{"HalfColumnToEven", {375, 1114}, {3, 20}},
                                           IndexCase{"BeyondTheBottomRight", {690, 660}, {35, 65}},
                                           IndexCase{"BeyondTheTopLeft", {300, 1400}, {-4, -9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GammaGameInputTest, PictureFollowsTheDragOnlyWhenPickedUpAndNotPaused) {
    input->Press({100, 100});
    input->DragTo({100, 100});
    input->DragTo({900, 1600});  // passes over the preview: not picked up
    input->DragTo({950, 1600});
    EXPECT_EQ(view->picture, (Vector2{900, 1600}));
    input->Release();

    // This press starts on the preview, so the picture takes the same (-20, -20) step as the
    // pointer.
    input->Press({900, 1600});
    input->DragTo({900, 1600});
    input->DragTo({880, 1580});
    EXPECT_EQ(view->picture, (Vector2{880, 1580}));
    pause->SetIsPaused(true);
    input->DragTo({800, 1500});
    EXPECT_EQ(view->picture, (Vector2{880, 1580}));
}

TEST_F(GammaGameInputTest, ABlockThatDoesNotFitFliesBackAndChangesNothing) {
    // With walls everywhere no position can take the block, so a good drop point still fails.
    for (Cell* c : provider->Field->Cells()) c->isWall = true, c->isEmpty = false;
    const auto next = spawner->NextBlock(), other = spawner->SwitchBlock();
    DropAt({424, 1114});
    EXPECT_EQ(view->flownTo, (Vector2{900, 1600}));
    EXPECT_EQ(spawner->NextBlock(), next);
    EXPECT_EQ(spawner->SwitchBlock(), other);

    // Outside the field (exactly on its border) it flies back too.
    for (Cell* c : provider->Field->Cells()) c->isWall = false, c->isEmpty = true;
    // Cleared because the second flight has the same target, and the old value would hide a
    // missing one.
    view->flownTo.reset();
    // The right border is at 500 + 200 = 700. The field is empty again, so the position alone is
    // what refuses the drop.
    DropAt({700, 1114});
    EXPECT_EQ(view->flownTo, (Vector2{900, 1600}));
    EXPECT_EQ(spawner->NextBlock(), next);
}

TEST_F(GammaGameInputTest, ABlockThatFitsIsPlacedAndThePictureJumpsBack) {
    const auto next = spawner->NextBlock(), other = spawner->SwitchBlock();
    // Counted from the block before the drop, to compare with what the field gains.
    const int grains = static_cast<int>(std::count_if(next->Cells.begin(), next->Cells.end(),
                                                      [](const Cell* c) { return !c->isEmpty; }));
    DropAt({424, 1114});
    EXPECT_FALSE(view->flownTo);
    EXPECT_EQ(view->picture, (Vector2{900, 1600}));
    EXPECT_EQ(Grains(), grains);
    // The block that waited in the switch slot moves up to be next.
    EXPECT_EQ(spawner->NextBlock(), other);
    // The drop point is the Inside case above, so the matrix starts at column 8, row 20. A shape
    // need not fill both of these corners of its bounds, so a grain in either one is enough.
    EXPECT_TRUE(provider->Field->CellsMatrix(20 + next->TopSideOffset, 8 + next->LeftSideOffset)->IsGrain() ||
                provider->Field->CellsMatrix(20 + next->BottomSideOffset, 8 + next->RightSideOffset)->IsGrain());
}

TEST_F(GammaGameInputTest, SwitchButtonSwapsNextAndSwitchBlocks) {
    const auto next = spawner->NextBlock(), other = spawner->SwitchBlock();
    view->switchClicked.Raise();
    EXPECT_EQ(spawner->NextBlock(), other);
    EXPECT_EQ(spawner->SwitchBlock(), next);
}

TEST_F(GammaGameInputTest, FollowsTheFieldOfEveryLevel) {
    game.OnLevelEnding();
    DropAt({424, 1114});
    EXPECT_EQ(Grains(), 0);
    view->switchClicked.Raise();  // no listener between levels
    // DropAt measures from the picture, so it has to be back at the preview before the next drop.
    view->picture = view->previewAt;

    NewLevel();
    // The same game object now has to write into the new field, which is the one Grains counts.
    bus->Fire<LevelStarted>();
    DropAt({424, 1114});
    EXPECT_GT(Grains(), 0);
}

}  // namespace
}  // namespace Veltro::Granulo::Testing
