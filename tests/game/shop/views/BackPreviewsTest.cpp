/*
 * Checks how background skins are painted on gradients in the shop. The large panel follows the
 * selection, hides for items of other groups and repaints when a skin is equipped, while an item
 * cell shows the colours of its own item and ignores the selection. Views are built inactive,
 * constructed and then activated, so they have their dependencies when they wake.
 */
#include <gtest/gtest.h>

#include "game/shop/views/BackPreviews.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/Ui.h"
#include "tests/game/shop/views/PreviewTestSupport.h"

namespace Veltro::Granulo::PreviewTesting {
namespace {

void ExpectColours(const Engine::Ui::UiGradient& gradient, const BackSkin& skin) {
    EXPECT_EQ(gradient.color1(), skin.colorBack1);
    EXPECT_EQ(gradient.color2(), skin.colorBack2);
}

class BackPreviewsTest : public PreviewFixture {
protected:
    template <class T>
    T& MakeWithGradient(const char* name) {
        Engine::GameObject& object = Engine::Ui::CreateObject(name);
        // Stays inactive while components are added; activation is left to the caller, after
        // Construct.
        object.SetActive(false);
        object.AddComponent<Engine::Ui::Image>();
        // The view alone is returned, so its gradient is remembered here. The last entry belongs
        // to the latest view made.
        gradients.push_back(&object.AddComponent<Engine::Ui::UiGradient>());
        return object.AddComponent<T>();
    }
    ShopBackPreview& MakePanel() {
        auto& panel = MakeWithGradient<ShopBackPreview>("BackPreview");
        panel.Construct(back, shop, bus);
        panel.gameObject().SetActive(true);
        return panel;
    }
    const BackSkin& Skin(const std::string& id) { return backSettings->GetValue(id); }
    std::vector<Engine::Ui::UiGradient*> gradients;
};

TEST_F(BackPreviewsTest, PanelShowsTheSelectedBackgroundAndHidesForOtherGroups) {
    ShopBackPreview& panel = MakePanel();
    Engine::Ui::UiGradient& gradient = *gradients.back();
    Select("sea");
    EXPECT_TRUE(panel.gameObject().activeSelf());
    ExpectColours(gradient, Skin("sea"));
    Select("moss");
    ExpectColours(gradient, Skin("moss"));
    // Green is not a background, so the panel hides. It keeps listening while hidden, which is why
    // selecting sea brings it back.
    Select("green");
    EXPECT_FALSE(panel.gameObject().activeSelf());
    Select("sea");
    EXPECT_TRUE(panel.gameObject().activeSelf());
    ExpectColours(gradient, Skin("sea"));
}

TEST_F(BackPreviewsTest, EquippingRecoloursThePanelToTheSelectedSkin) {
    ShopBackPreview& panel = MakePanel();
    Engine::Ui::UiGradient& gradient = *gradients.back();
    back->ChangeCurrent("dusk");  // before any selection: the equipped skin
    ExpectColours(gradient, Skin("dusk"));

    Select("moss");
    // Moss was already painted by the selection. Overwriting it with white proves that the next
    // match comes from the equip.
    gradient.SetColor1(Engine::Color::white());
    back->UnlockItem("moss");
    back->ChangeCurrent("moss");
    ExpectColours(gradient, Skin("moss"));

    Engine::Destroy(panel.gameObject());
    // Lets a frame pass so that the destruction is carried out before the next equip and
    // selection.
    Frames(1);
    back->ChangeCurrent("dusk");  // no subscription left
    Select("sea");
}

TEST_F(BackPreviewsTest, ItemCellsShowTheirOwnBackgroundOnly) {
    struct Case {
        const char* item;
        bool enabled;
    };
    // Sea and moss are backgrounds; green and default belong to other groups, so their cells keep
    // the gradient disabled.
    for (const Case c : {Case{"sea", true}, Case{"moss", true}, Case{"green", false}, Case{"default", false}}) {
        auto& cell = MakeWithGradient<ShopItemBackPreview>("Cell");
        Engine::Ui::UiGradient& gradient = *gradients.back();
        cell.Construct(back);
        cell.Setup(shop->FindItem(c.item));
        cell.gameObject().SetActive(true);
        Frames(1);
        EXPECT_EQ(gradient.enabled(), c.enabled) << c.item;
        if (c.enabled) ExpectColours(gradient, Skin(c.item));
    }
    Select("moss");  // a cell does not follow the selection
    // This test makes no panel, so index 0 is the first cell, the one for sea.
    ExpectColours(*gradients[0], Skin("sea"));
}

}  // namespace
}  // namespace Veltro::Granulo::PreviewTesting
