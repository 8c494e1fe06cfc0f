/*
 * Checks two views that paint a field frame, one for the play field and one for the shop. The
 * first shows the equipped skin and is unmoved by previews; the second shows the selected skin and
 * hides for items of other groups. Expectations are tested straight after each action, with no
 * frame in between, so painting has to happen inside the call.
 */
#include <gtest/gtest.h>

#include "game/shop/skins/SkinItems.h"
#include "game/shop/views/FieldSkinViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/Ui.h"
#include "tests/game/shop/views/PreviewTestSupport.h"

namespace Veltro::Granulo::PreviewTesting {
namespace {

// All five colours differ, so a view that mixes up rim, well or glow, or the two ends of a
// gradient, fails the comparison.
FieldSkin Brass() {
    FieldSkin skin;
    skin.rimColor1 = {0.4f, 0.3f, 0.1f, 1};
    skin.rimColor2 = {0.95f, 0.8f, 0.35f, 1};
    skin.wellColor1 = {0.15f, 0.1f, 0.05f, 1};
    skin.wellColor2 = {0.05f, 0.04f, 0.02f, 1};
    skin.glowColor = {1, 0.8f, 0.3f, 0.3f};
    return skin;
}

// A frame: rim and well gradients and a glow image, each on an object of its own.
struct Frame {
    Engine::Ui::UiGradient* rim;
    Engine::Ui::UiGradient* well;
    Engine::Ui::Image* glow;

    // Hands the view pointers to the same components that ExpectPainted reads.
    FieldFrameLook Look() const { return {rim, well, glow}; }
    void ExpectPainted(const FieldSkin& skin) const {
        EXPECT_EQ(rim->color1(), skin.rimColor1);
        EXPECT_EQ(rim->color2(), skin.rimColor2);
        EXPECT_EQ(well->color1(), skin.wellColor1);
        EXPECT_EQ(well->color2(), skin.wellColor2);
        EXPECT_EQ(glow->color(), skin.glowColor);
    }
};

class FieldSkinViewsTest : public PreviewFixture {
protected:
    FieldSkinViewsTest() {
        fieldSettings->itemDatas.push_back({"brass", Brass(), "Brass"});
        // The settings entry above supplies the colours, the item makes the id selectable. It has
        // no buyer, so a test has to give it to the player directly.
        shop->RegisterItem(std::make_shared<FieldSkinItem>("brass", field, bus), nullptr);
    }
    Frame MakeFrame() {
        auto gradient = [](const char* name) -> Engine::Ui::UiGradient& {
            Engine::GameObject& object = Engine::Ui::CreateObject(name);
            object.AddComponent<Engine::Ui::Image>();
            return object.AddComponent<Engine::Ui::UiGradient>();
        };
        // Glow is filled in on the next line, since it is a plain image without a gradient.
        Frame frame{&gradient("Rim"), &gradient("Well"), nullptr};
        frame.glow = &Engine::Ui::CreateObject("Glow").AddComponent<Engine::Ui::Image>();
        return frame;
    }
    template <class T>
    T& Make(const Frame& frame) {
        Engine::GameObject& object = Engine::Ui::CreateObject("FieldSkin");
        // The view is returned inactive with its look set. The caller has to call Construct before
        // activating it, because activation is what paints.
        object.SetActive(false);
        auto& view = object.AddComponent<T>();
        view.look = frame.Look();
        return view;
    }
};

TEST_F(FieldSkinViewsTest, ThePlayFieldFrameFollowsTheEquippedSkinAtOnce) {
    const Frame frame = MakeFrame();
    auto& view = Make<FieldSkinView>(frame);
    view.Construct(field);
    view.gameObject().SetActive(true);
    frame.ExpectPainted(fieldSettings->GetValue("default"));

    shop->FindItem("brass")->Select();  // previewing is not equipping
    frame.ExpectPainted(fieldSettings->GetValue("default"));
    // Giving comes before choosing, because choosing a skin that is not owned equips nothing.
    shop->FindItem("brass")->GiveToPlayer();
    shop->FindItem("brass")->Choose();
    frame.ExpectPainted(Brass());
}

TEST_F(FieldSkinViewsTest, TheShopPreviewShowsTheSelectedFieldSkinOnlyForFieldItems) {
    const Frame frame = MakeFrame();
    auto& preview = Make<ShopFieldSkinPreview>(frame);
    preview.Construct(field, shop, bus);
    preview.gameObject().SetActive(true);
    // Brass is not owned at this point; the preview needs only the selection.
    Select("brass");
    EXPECT_TRUE(preview.gameObject().activeSelf());
    frame.ExpectPainted(Brass());
    // Sea is a background item, so the field preview switches itself off until a field item is
    // selected again.
    Select("sea");
    EXPECT_FALSE(preview.gameObject().activeSelf());
    Select("default");
    EXPECT_TRUE(preview.gameObject().activeSelf());
    frame.ExpectPainted(fieldSettings->GetValue("default"));
}

}  // namespace
}  // namespace Veltro::Granulo::PreviewTesting
