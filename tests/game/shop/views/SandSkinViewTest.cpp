/*
 * Checks the sand preview view from waking to destruction: which field and texture it owns, how a
 * selection starts or restarts the sand, how other item groups stop it, and whether its cells
 * return to the pool. Tests create the view, select items through the shop and step frames, then
 * inspect the field's cells, the updater and the painted pixels. The pixel check maps colours back
 * to skin ids, which proves what was drawn and not just what was simulated.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/field/model/Field.h"
#include "game/field/view/FieldViewRenderer.h"
#include "game/shop/views/SandSkinView.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Ui.h"
#include "tests/game/shop/views/PreviewTestSupport.h"

namespace Veltro::Granulo::PreviewTesting {
namespace {

// Counts settled sand in the whole field; a block that is still falling is not part of this sum
// unless its cells are grains.
int Grains(const Field& field) {
    int grains = 0;
    for (const Cell* c : field.Cells()) grains += c->IsGrain() ? 1 : 0;
    return grains;
}

// Collects the distinct colour ids, which index the skin's sets from 1 upwards.
std::set<int> GrainColours(const Field& field) {
    std::set<int> ids;
    for (const Cell* c : field.Cells())
        if (c->IsGrain()) ids.insert(c->colorId);
    return ids;
}

// The skins whose sand colours show in the picture.
std::set<std::string> PaintedSkins(std::span<const Engine::Color32> pixels, const SandSkinSettings& skins) {
    // A pixel counts when its red, green and blue equal a shade exactly, so blended or filtered
    // pixels match nothing. Set 0 is skipped because SandSkin gives it the same grey in every
    // skin. A shade shared by two skins would report both.
    std::set<std::string> found;
    for (const Engine::Color32 p : pixels) {
        if (p.a == 0) continue;
        for (const auto& data : skins.itemDatas)
            for (std::size_t s = 1; s < data.item.sets.size(); ++s)
                for (const Engine::Color32 c : data.item.sets[s].colors)
                    if (c.r == p.r && c.g == p.g && c.b == p.b) found.insert(data.id);
    }
    return found;
}

class SandSkinViewTest : public PreviewFixture {
protected:
    SandSkinView& MakeView() {
        Engine::GameObject& object = Engine::Ui::CreateObject("SandSkinView");
        // The object stays inactive while the view receives its fields and services; activating it
        // at the end lets it wake fully set up.
        object.SetActive(false);
        auto& image = object.AddComponent<Engine::Ui::RawImage>();
        auto& view = object.AddComponent<SandSkinView>();
        view.fieldParameters = previewParameters;
        view.picture = &image;
        view.Construct(shop, bus, updater, spawner, sand, pool, output, animation, Engine::Di::Optional<PauseController>{});
        object.SetActive(true);
        return view;
    }

    std::shared_ptr<Engine::IRenderer> output{Engine::RenderBackend::CreateHeadlessRenderer(64, 64)};
    std::shared_ptr<CellAnimationSettings> animation =
        std::make_shared<CellAnimationSettings>(LoadCellAnimationSettings("Settings/Granulo"));
};

TEST_F(SandSkinViewTest, WakesOnAnEmptyFieldOfItsOwnInTheEquippedColours) {
    SandSkinView& view = MakeView();
    ASSERT_NE(view.PreviewField(), nullptr);
    EXPECT_EQ(view.PreviewField()->widthX, 40);
    EXPECT_EQ(Grains(*view.PreviewField()), 0);
    FieldViewRenderer& renderer = *view.Renderer();
    EXPECT_EQ(view.picture->shownTexture(), renderer.GetTexture());
    // 40 cells at 8 pixels each give 320, and 60 cells give 480.
    EXPECT_EQ(renderer.GetTexture()->Width(), 320);
    EXPECT_EQ(renderer.GetTexture()->Height(), 480);
    EXPECT_NE(renderer.Painter().GetCellColoringSet(), &sand->CurrentItem()) << "a copy, not the provider's skin";
    EXPECT_FALSE(updater->IsUpdatingField()) << "nothing runs before a selection";
}

TEST_F(SandSkinViewTest, SelectedSandPlaysInItsColoursAndASecondSelectionRestartsEmpty) {
    SandSkinView& view = MakeView();
    Select("green");
    // This reference is used after the second selection too, so the test relies on the view
    // emptying its field and not replacing it.
    Field& field = *view.PreviewField();
    EXPECT_TRUE(view.NeedUpdate());
    EXPECT_TRUE(updater->IsUpdatingField());
    EXPECT_EQ(Grains(field), 4 * 4 * 4) << "the first block lands at once";

    // Three simulated seconds, long enough for more blocks to land.
    Frames(30);
    EXPECT_GT(Grains(field), 4 * 4 * 4);
    EXPECT_EQ(GrainColours(field), (std::set<int>{1, 2})) << "the green skin has two sand colours";
    EXPECT_EQ(PaintedSkins(view.Renderer()->Pixels(), *sandSettings), (std::set<std::string>{"green"}));

    Select("blue");
    // Exactly 64 grains again means that the older sand is gone and the new first block has
    // landed.
    EXPECT_EQ(Grains(field), 4 * 4 * 4);
    Frames(40);
    EXPECT_EQ(PaintedSkins(view.Renderer()->Pixels(), *sandSettings), (std::set<std::string>{"blue"}))
        << "repainted from scratch in the new skin, nothing green left";
    EXPECT_EQ(view.picture->shownTexture(), view.Renderer()->GetTexture());
    EXPECT_EQ(sand->CurrentId(), "warm") << "previewing equips nothing";
}

TEST_F(SandSkinViewTest, OtherGroupsStopAndHideTheSandPreviewUntilSandIsSelectedAgain) {
    SandSkinView& view = MakeView();
    Select("blue");
    Frames(20);
    // "sea" is a background skin and "default" a field skin. The second pass starts from a preview
    // that is already hidden, so it also covers stopping twice.
    for (const char* other : {"sea", "default"}) {
        Select(other);
        EXPECT_FALSE(view.gameObject().activeSelf()) << other;
        EXPECT_FALSE(view.NeedUpdate());
        EXPECT_FALSE(updater->IsUpdatingField());
        // The count is taken after the stop and compared five frames later, so sand that kept
        // falling would show up.
        const int grains = Grains(*view.PreviewField());
        Frames(5);
        EXPECT_EQ(Grains(*view.PreviewField()), grains) << "stopped";
        EXPECT_EQ(view.Item()->Id(), other);
    }
    Select("warm");
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_TRUE(updater->IsUpdatingField());
    EXPECT_EQ(Grains(*view.PreviewField()), 64) << "restarted from an empty field";
}

TEST_F(SandSkinViewTest, DestroyedViewStopsAndGivesEveryCellBack) {
    SandSkinView& view = MakeView();
    Select("warm");
    Frames(20);
    // The weak reference is what may be tested after destruction; the plain reference above is
    // dangling by then.
    Engine::ObjectRef<SandSkinView> ref(&view);
    Engine::Destroy(view.gameObject());
    Frames(1);
    ASSERT_FALSE(ref);
    EXPECT_FALSE(updater->IsUpdatingField());
    // The index points at the last free cell, so one more than it equals the cell count when the
    // pool is full again.
    EXPECT_EQ(pool->CurrentItemIndex() + 1, pool->Arena().CellCount()) << "field and waiting block returned";
    Select("green");  // no callback left behind
    Frames(3);

    // The second view shares the updater, spawner and pool with the destroyed one, so leftovers in
    // any of them would surface here.
    SandSkinView& again = MakeView();  // the next shop window
    Select("blue");
    Frames(10);
    EXPECT_TRUE(updater->IsUpdatingField());
    EXPECT_GT(Grains(*again.PreviewField()), 0);
}

}  // namespace
}  // namespace Veltro::Granulo::PreviewTesting
