/*
 * Checks the block previews, the field view and the colour settings by reading the pixel buffers
 * that the views paint. The preview tests swap the block in a Source, raise its event and look at
 * the repainted picture. The field tests mark cells, run Update, which paints into memory, and
 * then UploadPending, which sends the changed rows to the texture; the upload counters show how
 * much was sent. The last tests check that short colour lists are refused and that the authored
 * settings have the expected shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "game/field/view/FieldView.h"
#include "game/field/view/NextBlockViewRenderer.h"
#include "platform/render/RenderBackend.h"
#include "tests/game/field/view/PaintFixture.h"

namespace {

using namespace PaintTesting;

// Hands out a reference to its own set, so a fixture can still change the colours after a renderer
// has been built with this provider.
struct FixedSkin : ISandColoringProvider {
    CellColoringSet set = TestColoringSet();
    const CellColoringSet& CurrentColoringSet() const override { return set; }
};

struct Source : IPreviewBlockSource {
    std::shared_ptr<Block> block;
    Engine::Event<> changed;
    const Block* PreviewBlock() const override { return block.get(); }
    Engine::Event<>& NewNextBlock() override { return changed; }
};

struct CountingPunch : Veltro::Tools::Animation::IPunch {
    int punches = 0;
    void Punch() override { ++punches; }
};

struct PreviewFixture {
    std::shared_ptr<Block> Make(BlockFormType form, int colorId, int rotations = 0) {
        auto b = std::make_shared<Block>(form, 8, colorId, pool, outside);
        // Rotation comes before marking and colouring, so both work on the cells of the final
        // shape.
        for (int i = 0; i < rotations; ++i) b->TryToRotate();
        for (Cell* c : b->Cells) {
            if (!c->isEmpty) c->MarkNeighborsAndSelf();
        }
        // This painter is gone when Make returns; the colours it works out stay with the block,
        // which the preview then draws.
        FieldCellViewTriangulator colours(TestAnimation());
        colours.SetCellColoringSet(skin.set);
        colours.CalculateCellBlockColor(*b);
        return b;
    }
    CellPool pool{4096};
    Cell outside;
    FixedSkin skin;
    FieldSettings settings;
    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(64, 64);
};

TEST(BlockPreviewTest, CornersCentreTheBlock) {
    PreviewFixture p;
    NextBlockCellViewTriangulator painter(p.settings);
    auto o = p.Make(BlockFormType::O, 1);
    painter.DrawCellBlock(*o);
    // The picture is 48 cells wide (384 pixels / 8) and an O block is 2 squares of 8 cells, so its
    // left edge is (48 - 16) / 2 = 16.
    EXPECT_EQ(painter.leftCornerX, 16);
    auto i = p.Make(BlockFormType::I, 1);
    painter.DrawCellBlock(*i);
    EXPECT_EQ(i->TopSideOffset, 8);
    EXPECT_EQ(painter.leftCornerY, 12);
}

TEST(BlockPreviewTest, RepaintsOnEveryNewNextBlock) {
    PreviewFixture p;
    Source source;
    CountingPunch punch;
    source.block = p.Make(BlockFormType::O, 1);
    NextBlockViewRenderer view(*p.renderer, p.settings, p.skin, source, &punch);
    // Start already paints the current block and punches once, before the event has been raised.
    view.Start();
    const auto at = [&](int cx, int cy) {  // middle pixel of preview cell (cx, cy), y from the top
        const int w = 384;
        // The buffer starts with the bottom row, so y is flipped. Cell (20, 20) gives column 163
        // and row 383 - 160 - 3 = 220.
        return view.Pixels()[static_cast<std::size_t>(cx * 8 + 3 + w * (383 - cy * 8 - 3))];
    };
    EXPECT_EQ(at(20, 20), (Color32{200, 40, 40, 255}));
    EXPECT_EQ(punch.punches, 1);

    source.block = p.Make(BlockFormType::I, 2);
    // The event carries no block, so the view has to ask the source for the new one.
    source.changed.Raise();
    EXPECT_EQ(punch.punches, 2);
    EXPECT_EQ(at(20, 20), (Color32{40, 200, 40, 255}));
    EXPECT_EQ(at(20, 14), (Color32{0, 0, 0, 0})) << "the old block is cleared";
}

// The shaped field's switch picture shows its block where the next picture would.
TEST(BlockPreviewTest, SwitchPreviewPaintsEveryFormLikeTheNextPreview) {
    PreviewFixture p;
    Source nextSource, switchSource;
    NextBlockViewRenderer next(*p.renderer, p.settings, p.skin, nextSource);
    SwitchBlockViewRendererGamma spare(*p.renderer, p.settings, p.skin, switchSource);
    next.Start();
    spare.Start();
    int form = 0;
    for (BlockFormType type : {BlockFormType::I, BlockFormType::O, BlockFormType::T, BlockFormType::S, BlockFormType::Z,
                               BlockFormType::J, BlockFormType::L}) {
        SCOPED_TRACE(form++);
        nextSource.block = switchSource.block = p.Make(type, 1 + form % 2, form % 4);
        nextSource.changed.Raise();
        switchSource.changed.Raise();
        ASSERT_EQ(spare.Pixels().size(), next.Pixels().size());
        EXPECT_TRUE(std::equal(spare.Pixels().begin(), spare.Pixels().end(), next.Pixels().begin()));
        // Two blank pictures would also be equal, so at least one pixel must differ from the
        // transparent background.
        EXPECT_NE(std::count(spare.Pixels().begin(), spare.Pixels().end(), Color32(0, 0, 0, 0)),
                  static_cast<std::ptrdiff_t>(spare.Pixels().size()))
            << "the block is painted";
    }
    // A source may have no block. The picture must then be wiped, not left showing the last form.
    switchSource.block = nullptr;
    switchSource.changed.Raise();
    EXPECT_EQ(std::count(spare.Pixels().begin(), spare.Pixels().end(), Color32(0, 0, 0, 0)),
              static_cast<std::ptrdiff_t>(spare.Pixels().size()))
        << "no switch block, an empty picture";
}

TEST(BlockPreviewTest, PictureSmallerThanTheLargestBlockIsAnError) {
    PreviewFixture p;
    p.settings.nextFigureWidthX = 31;
    Source source;
    NextBlockViewRenderer view(*p.renderer, p.settings, p.skin, source);
    EXPECT_THROW(view.Start(), std::invalid_argument);
}

struct Pause : IPauseState {
    bool locked = false;
    bool HasAnyLock() const override { return locked; }
};

// A field of 16 x 16 cells with its own view, renderer and pause state. The members are declared
// in the order they depend on each other: the renderer takes the backend and the skin, and the
// view takes the renderer and the pause. The field comes last, so it is destroyed before them and
// before its pool.
struct ViewFixture {
    explicit ViewFixture(Color32 sand) {
        skin.set.sets[1].colors = {sand};
        FieldParameters params;
        params.widthX = 16;
        params.heightY = 16;
        field = std::make_unique<Field>(params, pool);
    }
    Color32 Middle(int x, int y) const {
        // The picture is 16 * 8 = 128 pixels on each side, stored from the bottom row. Cell (4, 4)
        // is read at column 35, row 127 - 32 - 3 = 92.
        return renderer.Pixels()[static_cast<std::size_t>(x * 8 + 3 + 128 * (127 - y * 8 - 3))];
    }
    void Grain(int x, int y) {
        Cell& c = *field->CellsMatrix(y, x);
        c.colorId = 1;
        c.isEmpty = false;
        c.UpdateColorViewId();
        c.MarkNeighborsAndSelf();
    }
    // The field's 16 x 16 cells take 256 of these, which leaves room for the cells of a block.
    CellPool pool{512};
    FixedSkin skin;
    Pause pause;
    std::unique_ptr<Engine::IRenderer> backend = Engine::RenderBackend::CreateHeadlessRenderer(32, 32);
    FieldViewRenderer renderer{*backend, skin, TestAnimation()};
    FieldView view{renderer, pause};
    std::unique_ptr<Field> field;
};

TEST(FieldViewTest, PaintsWhenUnpausedOrOnceNeedUpdateIsSet) {
    ViewFixture v({1, 2, 3, 255});
    v.view.Setup(*v.field, {{160, 160}, {0, 0}, 1.0f}, 0.0f);
    // 160 units over 16 cells make each cell 10 wide. The area is centred on 0, so the first
    // cell's centre is at -80 + 5 = -75, and at 80 - 5 = 75 in y, which points up.
    EXPECT_FLOAT_EQ(v.field->WorldPosition(*v.field->CellsMatrix(0, 0)).x, -75.0f);
    EXPECT_FLOAT_EQ(v.field->WorldPosition(*v.field->CellsMatrix(0, 0)).y, 75.0f);
    v.pause.locked = true;
    v.Grain(4, 4);
    v.view.Update(0.016f);
    EXPECT_EQ(v.Middle(4, 4), Color32(0, 0, 0, 0)) << "paused before the countdown ends";
    // The pause lock stays on, so the second Update paints because of this request alone.
    v.view.SetNeedUpdate();
    v.view.Update(0.016f);
    EXPECT_EQ(v.Middle(4, 4), Color32(1, 2, 3, 255));
}

TEST(FieldViewTest, ViewsShareNoPainterStateAndStopAtLevelEnd) {
    // On the heap, so that this view can be destroyed halfway through while the other goes on
    // painting.
    auto a = std::make_unique<ViewFixture>(Color32{1, 2, 3, 255});
    ViewFixture b({9, 8, 7, 255});
    a->view.Setup(*a->field, {}, 0.0f);
    b.view.Setup(*b.field, {}, 0.0f);
    a->Grain(2, 2);
    b.Grain(2, 2);
    a->view.Update(0.0f);
    b.view.Update(0.0f);
    EXPECT_EQ(a->Middle(2, 2), Color32(1, 2, 3, 255));
    EXPECT_EQ(b.Middle(2, 2), Color32(9, 8, 7, 255));

    // The view has to let go of the field before the cells return to the pool; otherwise the next
    // Update would paint cells that may have a new owner.
    a->view.OnLevelEnded();
    a->field->ReturnCellsIntoThePool();
    a->Grain(5, 5);  // a cell that now belongs to whoever takes it from the pool
    a->view.Update(0.0f);
    EXPECT_EQ(a->Middle(5, 5), Color32(0, 0, 0, 0));

    a.reset();
    b.Grain(6, 6);
    b.view.Update(0.0f);
    EXPECT_EQ(b.Middle(6, 6), Color32(9, 8, 7, 255));
    EXPECT_EQ(b.renderer.UploadCount(), 0) << "nothing reaches the texture before it is drawn";
    ASSERT_TRUE(b.renderer.HasPendingRows());
    b.renderer.UploadPending();
    EXPECT_EQ(b.renderer.UploadCount(), 1);
    b.view.Update(0.0f);
    EXPECT_FALSE(b.renderer.HasPendingRows()) << "a frame that changes nothing leaves nothing to upload";
}

TEST(FieldViewTest, AQuietFramePaintsAndUploadsNothing) {
    ViewFixture v({1, 2, 3, 255});
    v.view.Setup(*v.field, {}, 0.0f);
    v.Grain(4, 9);
    v.view.Update(0.0f);
    v.renderer.UploadPending();
    const int uploads = v.renderer.UploadCount();
    const long long rows = v.renderer.UploadedRows();
    // The grain is in row 9 and its outline reaches rows 8 and 10. Uploads are counted in pixel
    // rows, 8 to a cell, which gives 24.
    EXPECT_EQ(rows, 3 * 8) << "the grain's row and the rows of its outline";

    for (int frame = 0; frame < 3; ++frame) {
        // Calls the painter directly to see its result: false means that the frame painted
        // nothing.
        EXPECT_FALSE(v.renderer.Painter().Triangulate(0.0f)) << "nothing changed, nothing painted";
        v.renderer.UploadPending();
    }
    EXPECT_EQ(v.renderer.UploadCount(), uploads);
    EXPECT_EQ(v.renderer.UploadedRows(), rows);
}

TEST(FieldViewTest, AFallingBlockUploadsOnlyItsRows) {
    ViewFixture v({1, 2, 3, 255});
    v.view.Setup(*v.field, {}, 0.0f);
    Cell outside;
    outside.MakeSharedEmpty();
    auto block = std::make_shared<Block>(BlockFormType::O, 2, 1, v.pool, outside);  // 4 x 4 cells
    for (Cell* c : block->Cells) c->MarkNeighborsAndSelf();
    // The block is coloured before it enters the field, so the first Update already has its
    // colours.
    v.renderer.Painter().CalculateCellBlockColor(*block);
    block->Index = {6, 3};
    v.field->SetNewBlock(block);
    v.view.Update(0.0f);
    v.renderer.UploadPending();
    const long long before = v.renderer.UploadedRows();
    EXPECT_EQ(before, 4 * 8) << "rows 3..6: the block's";

    v.field->BlockStep();  // one row down
    v.view.Update(0.0f);
    v.renderer.UploadPending();
    // The block now covers rows 4..7. The rows it covered before, 3..6, are repainted with one row
    // on either side, 2..7, which takes in the new place as well: 6 rows of 8 pixels.
    EXPECT_EQ(v.renderer.UploadedRows() - before, 6 * 8)
        << "rows 2..7 of 16: the field around where it was, and the block one row lower";
}

TEST(AnimationSettingsTest, ShortColourListsAreRejected) {
    const struct {
        // A pointer to member lets one loop shorten a different list in each case while the other
        // three stay valid, so the error has to name the shortened one.
        CellAnimation CellAnimationSettings::*list;
        std::size_t colors;
        const char* name;
    } cases[] = {
        {&CellAnimationSettings::lineCompletingAnimation, 1, "lineCompletingAnimation"},
        {&CellAnimationSettings::lineBeforeDisappearingAnimation, 0, "lineBeforeDisappearingAnimation"},
        {&CellAnimationSettings::lineDisappearingAnimation, 0, "lineDisappearingAnimation"},
        {&CellAnimationSettings::landAnimation, 0, "landAnimation"},
    };
    for (const auto& c : cases) {
        CellAnimationSettings s = TestAnimation();
        (s.*c.list).colors.resize(c.colors);
        try {
            s.Validate("test.json");
            ADD_FAILURE() << c.name;
        } catch (const Engine::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
        // The painter's constructor refuses the same settings, so a caller that skips Validate
        // still gets the error.
        EXPECT_THROW(FieldCellViewTriangulator{s}, Engine::SettingsError);
    }
}

TEST(AnimationSettingsTest, AuthoredSettingsLoad) {
    const CellAnimationSettings a = LoadCellAnimationSettings("Settings/Granulo");
    const float phases[] = {a.lineCompletingAnimation.time, a.lineBeforeDisappearingAnimation.time,
                            a.lineDisappearingAnimation.time, a.landAnimation.time};
    for (float t : phases) {
        EXPECT_GT(t, 0.0f);
        EXPECT_LT(t, 1.0f);
    }
    const DefaultSandColoringProvider skins("Settings/Granulo");
    const CellColoringSet& set = skins.CurrentColoringSet();
    ASSERT_EQ(set.sets.size(), 5u);
    const char* names[] = {"Red", "Green", "Blue", "Yellow"};
    for (int i = 0; i < 4; ++i) {
        // Index 0 holds no named sand colour, so the names start at index 1, in step with the
        // colour ids.
        EXPECT_EQ(set.sets[static_cast<std::size_t>(i + 1)].colorName, names[i]);
        EXPECT_GE(set.sets[static_cast<std::size_t>(i + 1)].colors.size(), 3u);
    }
    EXPECT_TRUE(set.needRoundSand);
    ASSERT_EQ(set.blockFormDesigns.size(), 7u);
    for (const auto& d : set.blockFormDesigns) {
        // A design has 8 entries along each side of a form square: the O form, 2 squares wide,
        // needs 16 rows of 16.
        const int size = BlockFormProvider::Form(d.blockFormType).side * 8;
        ASSERT_EQ(d.designs.size(), 1u);
        ASSERT_EQ(d.designs[0].blockFormDesignRows.size(), static_cast<std::size_t>(size));
        EXPECT_EQ(d.designs[0].blockFormDesignRows[0].row.size(), static_cast<std::size_t>(size));
    }
}

}  // namespace
