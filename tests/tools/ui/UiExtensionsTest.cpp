/*
 * Checks that Overlap fills a list with the elements under a screen point, and that RefreshAndSave
 * rejects a null asset. The overlap test lays plain boxes over each other on the fixture's canvas
 * and probes points whose hits follow from the boxes' sizes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tools/extensions/ScriptableExtensions.h"
#include "tools/ui/UiExtensions.h"

namespace {

using Veltro::Tools::UiExtensions::Overlap;

class UiExtensionsTest : public UiTest::UiFixture {
protected:
    Engine::Ui::Image& Box(const char* name, Engine::Vector2 position, Engine::Vector2 size, bool raycast = true) {
        Engine::Ui::RectTransform& rt = MakeRect(name);
        // Both anchors sit in the same corner, so the position counts from there and the size
        // delta is the actual size.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        auto& image = rt.gameObject().AddComponent<Engine::Ui::Image>();
        image.SetRaycastTarget(raycast);
        return image;
    }
};

TEST_F(UiExtensionsTest, OverlapListsTheHitsTopmostFirstAndRefillsTheList) {
    Box("Below", {100, 100}, {200, 200});
    Box("Above", {150, 150}, {100, 100});
    // Created last over the same area as Below, it would come first in the list if it took
    // raycasts.
    Box("Glass", {100, 100}, {200, 200}, false);
    std::vector<Engine::Ui::RaycastResult> hits;

    ASSERT_TRUE(Overlap({150, 150}, hits));
    ASSERT_EQ(hits.size(), 2u) << "an element that takes no raycasts is not hit";
    EXPECT_EQ(hits[0].gameObject->name(), "Above");
    EXPECT_EQ(hits[1].gameObject->name(), "Below");

    // Below spans 0 to 200 and Above 100 to 200 on both axes, so 60 lies in Below alone.
    ASSERT_TRUE(Overlap({60, 60}, hits));
    ASSERT_EQ(hits.size(), 1u) << "refilled, not appended to";
    EXPECT_EQ(hits[0].gameObject->name(), "Below");

    EXPECT_FALSE(Overlap({900, 900}, hits));
    // A miss empties the list too, so no hits from the previous call remain.
    EXPECT_TRUE(hits.empty());
}

TEST(ScriptableExtensionsTest, RefreshAndSaveOnlyRefusesAMissingAsset) {
    struct Settings {
        int level = 3;
    };
    Settings asset;
    Settings* missing = nullptr;
    // A local struct is accepted, so the asset needs no particular base class; its content is left
    // as it was.
    EXPECT_NO_THROW(Veltro::Tools::ScriptableExtensions::RefreshAndSave(&asset));
    EXPECT_EQ(asset.level, 3);
    EXPECT_THROW(Veltro::Tools::ScriptableExtensions::RefreshAndSave(missing), std::invalid_argument);
}

}  // namespace
