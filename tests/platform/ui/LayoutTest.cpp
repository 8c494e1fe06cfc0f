/*
 * Checks where RectTransform and the layout groups put things. The anchor tests set anchors,
 * pivot, position and size and compare both the local rect, which is measured from the pivot, and
 * the resulting world corners. The layout group tests fill a panel with equal items, call Refresh
 * on the canvas to run the layout, and read positions from the panel's top-left corner. A changed
 * group setting is checked after another Refresh.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/LayoutGroup.h"

namespace Engine::Ui {
namespace {

using UiTest::UiFixture;

// Each side is compared on its own, so a failure names the one that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class AnchorLayout : public UiFixture {};

// For anchors that meet in one point, the size is the size delta itself. For stretched anchors the
// delta is added to the anchor box: the margins case gives 1242 - 100 = 1142 wide and 2688 - 200 =
// 2488 high.
TEST_F(AnchorLayout, RectsAndWorldCornersFollowAnchorsPivotsAndSizes) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect rect;
        Vector2 worldMin, worldMax;
    };
    // Canvas 1242 x 2688 at scale 1: world corners are canvas units.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100},
         {-100, -50, 200, 100}, {521, 1294}, {721, 1394}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200},
         {-571, -1244, 1142, 2488}, {50, 100}, {1192, 2588}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 150},
         {0, -150, 300, 150}, {20, 2508}, {320, 2658}},
        {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {-40, 200},
         {-601, 0, 1202, 200}, {20, 40}, {1222, 240}},
        {"right edge, pivot right", {1, .5f}, {1, .5f}, {1, .5f}, {-10, 100}, {80, 60},
         {-80, -30, 80, 60}, {1152, 1414}, {1232, 1474}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = MakeRect(c.name);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.size);
        ExpectRect(rt.rect(), c.rect);
        // Corners start at the bottom left and go clockwise, so 0 and 2 are the two extremes.
        const auto corners = rt.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.worldMin.x, 1e-2f);
        EXPECT_NEAR(corners[0].y, c.worldMin.y, 1e-2f);
        EXPECT_NEAR(corners[2].x, c.worldMax.x, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.worldMax.y, 1e-2f);
        EXPECT_NEAR(corners[1].x, c.worldMin.x, 1e-2f);  // top-left
        EXPECT_NEAR(corners[1].y, c.worldMax.y, 1e-2f);
    }
}

TEST_F(AnchorLayout, OffsetsSetTheCornersInsideTheAnchorBox) {
    RectTransform& rt = MakeRect("Offsets");
    rt.SetAnchors({.25f, .25f}, {.75f, .5f});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-10, -20});
    // Read back after both are set: setting the upper offset must not move the lower one.
    EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{-10, -20}));
    const Rect world = rt.WorldRect();
    // The anchor box runs from (310.5, 672) to (931.5, 1344). Moved in by 10 and 20 on each side
    // it starts at (320.5, 692) and measures 621 - 20 = 601 by 672 - 40 = 632.
    ExpectRect(world, {320.5f, 692, 601, 632});
}

TEST_F(AnchorLayout, ParentScaleAndResizeCarryToChildren) {
    RectTransform& parent = MakeRect("Parent");
    parent.SetSizeDelta({400, 400});
    RectTransform& child = MakeRect("Child", &parent);
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({-40, -40});
    // The parent is centred on (621, 1344) and starts at (421, 1144); the child lies 20 inside it
    // on every side.
    ExpectRect(child.WorldRect(), {441, 1164, 360, 360});

    parent.SetLocalScale({2, 2, 1});
    // Scaling works from the parent's pivot, so the child's half size of 180 becomes 360: 621 -
    // 360 = 261 and 1344 - 360 = 984.
    ExpectRect(child.WorldRect(), {261, 984, 720, 720});

    parent.SetSizeDelta({200, 400});  // the child follows its stretched anchors
    // The local rect leaves the parent's scale out: 200 - 40 = 160 wide, not 320.
    ExpectRect(child.rect(), {-80, -180, 160, 360});

    // Screen points map into the child and back.
    const Vector2 local = child.ScreenToLocal({621 + 10, 1344 - 20});
    // The parent's scale of 2 is divided out, so 10 screen pixels are 5 local units.
    EXPECT_NEAR(local.x, 5, 1e-3f);
    EXPECT_NEAR(local.y, -10, 1e-3f);
    EXPECT_NEAR(child.LocalToScreen(local).x, 631, 1e-3f);
    EXPECT_TRUE(child.ContainsScreenPoint({621, 1344}));
    // On screen the child reaches 80 x 2 = 160 to the right of its centre, so 170 is just outside.
    EXPECT_FALSE(child.ContainsScreenPoint({621 + 170, 1344}));
}

TEST_F(AnchorLayout, CanvasScalesToTheReferenceHeightAtTwoScreenSizes) {
    RectTransform& badge = MakeRect("Badge");
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({200, 100});
    struct Case {
        int width, height;
        float scale, canvasWidth;
    };
    // The scale is the screen height over 2688, and the canvas width follows from it: 1080 / (1920
    // / 2688) = 1512. The canvas height stays the same at both sizes.
    for (const Case c : {Case{621, 1344, 0.5f, 1242}, Case{1080, 1920, 1920.0f / 2688.0f, 1512}}) {
        Screen::SetSize(c.width, c.height);
        // The canvas takes up the new screen size here, before anything is measured.
        canvas->Refresh();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, c.canvasWidth, 1e-2f);
        EXPECT_FLOAT_EQ(canvas->size().y, 2688);
        // The badge hugs the top-right screen corner at its scaled size.
        const Rect world = badge.WorldRect();
        EXPECT_NEAR(world.xMax(), c.width, 1e-2f);
        EXPECT_NEAR(world.yMax(), c.height, 1e-2f);
        EXPECT_NEAR(world.width, 200 * c.scale, 1e-2f);
        // A round trip through both conversions must give back the same pixel.
        EXPECT_NEAR(canvas->CanvasToScreen(canvas->ScreenToCanvas({30, 40})).x, 30, 1e-3f);
    }
}

class LayoutGroups : public UiFixture {
protected:
    RectTransform& panel = MakeRect("Panel");
    std::vector<RectTransform*> items;

    void AddItems(int n, Vector2 size) {
        for (int i = 0; i < n; ++i) {
            items.push_back(&MakeRect("Item", &panel));
            items.back()->SetSizeDelta(size);
        }
    }
    // The item's position and both rects are relative to pivots, so the edges are worked out first
    // and then subtracted. The y axis is turned round, so larger values lie further down.
    Vector2 TopLeft(const RectTransform& rt) const {  // in the panel's space from its top-left corner
        const Rect pr = panel.rect();
        const Rect r = rt.rect();
        const Vector3 p = rt.localPosition();
        return {p.x + r.xMin() - pr.xMin(), pr.yMax() - (p.y + r.yMax())};
    }
};

TEST_F(LayoutGroups, HorizontalRowSpacesAlignsAndExpands) {
    panel.SetSizeDelta({500, 100});
    auto& row = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. That leaves 480 x 90 inside.
    row.padding = {10, 10, 5, 5};
    row.spacing = 20;
    row.childAlignment = TextAnchor::MiddleCenter;
    AddItems(3, {100, 40});
    canvas->Refresh();
    // 3 x 100 + 2 x 20 = 340 of 480 inner: 70 left over on each side.
    EXPECT_EQ(TopLeft(*items[0]), (Vector2{80, 30}));
    EXPECT_EQ(TopLeft(*items[2]), (Vector2{320, 30}));

    row.childControlWidth = row.childForceExpandWidth = row.childControlHeight = true;
    canvas->Refresh();
    // The two gaps come off first and the rest is shared equally, about 146.7 each, in place of
    // the items' own 100.
    EXPECT_NEAR(items[1]->rect().width, (480 - 40) / 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(items[1]->rect().height, 90);
    EXPECT_NEAR(TopLeft(*items[1]).x, 10 + (440 / 3.0f) + 20, 1e-3f);
    EXPECT_NEAR(TopLeft(*items[1]).y, 5, 1e-3f);
}

TEST_F(LayoutGroups, VerticalColumnSkipsInactiveChildren) {
    panel.SetSizeDelta({200, 600});
    auto& column = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    column.childAlignment = TextAnchor::UpperRight;
    AddItems(3, {50, 100});
    items[1]->gameObject().SetActive(false);
    canvas->Refresh();
    EXPECT_EQ(TopLeft(*items[0]), (Vector2{150, 0}));
    // The inactive item takes neither its height nor a gap: 100 + 10 = 110, where counting it
    // would give 220.
    EXPECT_EQ(TopLeft(*items[2]), (Vector2{150, 110}));
}

TEST_F(LayoutGroups, GridFillsRowsFromTheTopLeft) {
    panel.SetSizeDelta({350, 400});
    auto& grid = panel.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 20};
    grid.padding = {20, 0, 10, 0};
    // The odd size shows that the grid replaces it with its cell size.
    AddItems(5, {1, 1});
    canvas->Refresh();
    // (330 + 10) / 110 = 3 columns.
    EXPECT_EQ(items[0]->rect().size(), (Vector2{100, 80}));
    // Third column: 20 + 2 x 110 = 240. The fourth item wraps to the second row, at 10 + 80 + 20 =
    // 110.
    EXPECT_EQ(TopLeft(*items[2]), (Vector2{240, 10}));
    EXPECT_EQ(TopLeft(*items[3]), (Vector2{20, 110}));

    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = TextAnchor::UpperCenter;
    canvas->Refresh();
    // Two columns are 100 + 10 + 100 = 210 wide, so half of the remaining 120 is put on the left.
    // The fifth item opens the third row, at 10 + 2 x 100 = 210.
    EXPECT_EQ(TopLeft(*items[4]), (Vector2{20 + (330 - 210) / 2.0f, 210}));
}

}  // namespace
}  // namespace Engine::Ui
