/*
 * Checks the geometry that Image produces, the raycast order of overlapping graphics and the way
 * group settings pass down the tree. The mesh tests set up one Image, have its mesh built and
 * compare the vertex positions, uvs and triangle counts with values worked out by hand. The
 * raycast tests place boxes at known coordinates and compare the names hit, topmost first. Meshes
 * are plain triangle lists, so a quad counts as six vertices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "UiTestSupport.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"

namespace Engine::Ui {
namespace {

using UiTest::UiFixture;

// A 40 x 20 sprite with borders left 4, bottom 2, right 6, top 8.
std::shared_ptr<const Sprite> BorderedSprite() {
    // The registry ends with this function; the returned shared pointer is what keeps the sprite
    // alive for the test.
    SpriteRegistry registry;
    return registry.Add("box", Engine::Image(40, 20, Color32(255, 255, 255, 255)), SpriteBorder{4, 2, 6, 8});
}

// Reduces a mesh to its grid lines on one axis. The set compares floats exactly, so two edges that
// differ by a rounding error would show up as two entries.
std::set<float> Distinct(const std::vector<UiVertex>& v, bool y) {
    std::set<float> out;
    for (const UiVertex& p : v) out.insert(y ? p.position.y : p.position.x);
    return out;
}

// Sums half the absolute cross product of each triangle, so winding does not matter, and triangles
// that overlap are counted twice. Writing the bound as i + 2 < size keeps an empty mesh from
// wrapping the unsigned size below zero.
float Area(const std::vector<UiVertex>& v) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class ImageMesh : public UiFixture {
protected:
    RectTransform& rt = MakeRect("Image");
    Image& image = rt.gameObject().AddComponent<Image>();
    const UiBuildContext context{};

    // Marks the mesh dirty first, so each call gives a fresh build whatever the setters before it
    // did. The result is a reference, so take it again after the next build instead of keeping an
    // old one.
    const std::vector<UiVertex>& Build() {
        image.SetVerticesDirty();
        return image.UpdateMesh(context);
    }
};

TEST_F(ImageMesh, SlicedKeepsBordersAndStretchesTheMiddle) {
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({100, 50});
    image.SetSprite(BorderedSprite());
    image.SetType(Image::Type::Sliced);
    const auto& mesh = Build();
    // Three columns by three rows of cells. The columns end at 4, 100 - 6 = 94 and 100, the rows
    // at 2, 50 - 8 = 42 and 50.
    EXPECT_EQ(mesh.size(), 9u * 6u);
    EXPECT_EQ(Distinct(mesh, false), (std::set<float>{0, 4, 94, 100}));
    EXPECT_EQ(Distinct(mesh, true), (std::set<float>{0, 2, 42, 50}));
    // The border uvs are the sprite's own border fractions (v runs down the texture).
    std::set<float> us;
    // Left border 4 / 40 = 0.1, and right border 6 / 40 = 0.15 measured back from 1.
    for (const UiVertex& v : mesh) us.insert(v.uv.x);
    EXPECT_EQ(us, (std::set<float>{0, 0.1f, 1 - 0.15f, 1}));

    image.SetFillCenter(false);
    // Without the middle cell, eight of the nine quads are left.
    EXPECT_EQ(Build().size(), 8u * 6u);

    // Smaller than its borders: the corners shrink in proportion.
    rt.SetSizeDelta({5, 50});
    image.SetFillCenter(true);
    // The borders need 4 + 6 = 10 but have 5, so both are halved to 2 and 3. They meet at x = 2
    // and leave no width for the middle, hence three lines instead of four.
    EXPECT_EQ(Distinct(Build(), false), (std::set<float>{0, 2, 5}));
}

TEST_F(ImageMesh, FilledHorizontalAndVerticalCutTheQuad) {
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({200, 100});
    image.SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        Image::Origin origin;
        Rect covered;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Origin::Left, {0, 0, 50, 100}},
        {Image::FillMethod::Horizontal, Image::Origin::Right, {150, 0, 50, 100}},
        {Image::FillMethod::Vertical, Image::Origin::Bottom, {0, 0, 200, 25}},
        {Image::FillMethod::Vertical, Image::Origin::Top, {0, 75, 200, 25}},
    };
    // A quarter of the 200 width is 50 and a quarter of the 100 height is 25. The origin decides
    // which edge that strip is attached to.
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        const auto& mesh = Build();
        // An assertion that stops the test, unlike the expectations after it, which would mean
        // little on a mesh of the wrong size.
        ASSERT_EQ(mesh.size(), 6u);
        EXPECT_EQ(Distinct(mesh, false), (std::set<float>{c.covered.xMin(), c.covered.xMax()}));
        EXPECT_EQ(Distinct(mesh, true), (std::set<float>{c.covered.yMin(), c.covered.yMax()}));
    }
    image.SetFillAmount(0);
    // Zero fill gives no vertices at all, not a quad of zero width.
    EXPECT_TRUE(Build().empty());
}

// The mesh is a fan around the centre that breaks at each corner it passes. A full sweep from the
// bottom middle takes five triangles: one to the first corner, three from corner to corner and one
// back to the start.
TEST_F(ImageMesh, RadialFillSweepsFromItsOriginByCorners) {
    rt.SetSizeDelta({100, 100});  // centred on the pivot: corners at +-50
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    struct Case {
        float amount;
        Image::Origin origin;
        bool clockwise;
        std::size_t triangles;
        Vector2 lastPoint;  // where the sweep ends
    };
    const Case cases[] = {
        {1.0f, Image::Origin::Bottom, true, 5, {0, -50}},
        {0.125f, Image::Origin::Bottom, true, 1, {-50, -50}},   // to the bottom-left corner
        {0.25f, Image::Origin::Bottom, true, 2, {-50, 0}},
        {0.25f, Image::Origin::Bottom, false, 2, {50, 0}},
        {0.5f, Image::Origin::Top, true, 3, {0, -50}},
        {0.375f, Image::Origin::Right, false, 2, {-50, 50}},  // corner to corner in one triangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " from " << int(c.origin) << (c.clockwise ? " cw" : " ccw"));
        image.SetFillAmount(c.amount);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        const auto& mesh = Build();
        // Checked before mesh.back() and mesh.front(), which are undefined on an empty mesh.
        ASSERT_EQ(mesh.size(), c.triangles * 3);
        EXPECT_NEAR(mesh.back().position.x, c.lastPoint.x, 1e-3f);
        EXPECT_NEAR(mesh.back().position.y, c.lastPoint.y, 1e-3f);
        // Area grows in step with the amount here because the rect is square and each sweep ends
        // on a multiple of 45 degrees, each such step being an eighth of it. For 0.375 that is
        // 1250 + 2500 = 3750. With other amounts this check would not hold.
        EXPECT_NEAR(Area(mesh), 100 * 100 * c.amount, 1e-1f);
        EXPECT_EQ(mesh.front().position, (Vector2{0, 0}));
    }
}

TEST_F(ImageMesh, TiledRepeatsTheSpriteAndCutsTheLastTiles) {
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({100, 30});
    image.SetSprite(BorderedSprite());
    image.SetType(Image::Type::Tiled);
    const auto& mesh = Build();
    // Six tiles of one quad each.
    EXPECT_EQ(mesh.size(), 3u * 2u * 6u);  // 40 + 40 + 20 wide, 20 + 10 high
    EXPECT_EQ(Distinct(mesh, false), (std::set<float>{0, 40, 80, 100}));
    float maxU = 0;
    for (const UiVertex& v : mesh) maxU = std::max(maxU, v.uv.x);
    // The uvs start again in each tile; stretched over the whole width they would run on to 100 /
    // 40 = 2.5.
    EXPECT_FLOAT_EQ(maxU, 1);
}

TEST_F(ImageMesh, MeshIsRebuiltOnlyWhenDirtyAndModifiersRewriteIt) {
    rt.SetSizeDelta({100, 100});
    // Gets the first build out of the way, so the counts below are relative to a clean mesh.
    image.UpdateMesh(context);
    const auto builds = image.rebuildCount();
    image.UpdateMesh(context);
    EXPECT_EQ(image.rebuildCount(), builds);
    image.SetColor({1, 0, 0, 1});
    image.UpdateMesh(context);
    EXPECT_EQ(image.rebuildCount(), builds + 1);
    // A resized rect (a progress bar's fill) lays the mesh out anew.
    rt.SetSizeDelta({40, 100});
    // Starts left of any vertex, so the first one replaces it.
    float right = -1000;
    for (const UiVertex& v : image.UpdateMesh(context)) right = std::max(right, v.position.x);
    EXPECT_EQ(image.rebuildCount(), builds + 2);
    // The rect is centred on its pivot, so a width of 40 ends at 20.
    EXPECT_FLOAT_EQ(right, 20);

    auto& gradient = rt.gameObject().AddComponent<UiGradient>();
    gradient.SetColor1({1, 1, 1, 1});
    gradient.SetColor2({0, 0, 0, 0});
    gradient.SetAngle(90);  // bottom to top
    for (const UiVertex& v : image.UpdateMesh(context)) {
        // The gradient multiplies the image's own red: white at the bottom leaves it as it is,
        // transparent black at the top clears it, alpha included.
        EXPECT_EQ(v.color, v.position.y < 0 ? Color32(255, 0, 0, 255) : Color32(0, 0, 0, 0));
    }
    gradient.SetEnabled(false);
    // The red comes back in full, so the modifier had changed the vertices and not the image's
    // stored colour.
    for (const UiVertex& v : image.UpdateMesh(context)) EXPECT_EQ(v.color, Color32(255, 0, 0, 255));
}

using Names_t = std::vector<std::string>;

class Raycasts : public UiFixture {
protected:
    Image& Box(const char* name, Transform* parent, Rect r) {
        RectTransform& rt = MakeRect(name, parent);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        rt.SetSizeDelta({r.width, r.height});
        return rt.gameObject().AddComponent<Image>();
    }
    // Keeps the order of the hits, which is what the tests compare.
    std::vector<std::string> Names(Vector2 p) {
        std::vector<std::string> out;
        for (const RaycastResult& r : RaycastAll(p)) out.push_back(r.gameObject->name());
        return out;
    }
};

TEST_F(Raycasts, TopmostFirstWithGroupsMasksAndCanvases) {
    Image& back = Box("Back", nullptr, {0, 0, 1000, 1000});
    Image& card = Box("Card", &back.transform(), {100, 100, 400, 400});
    // It shares the icon's place and size, so its absence from the results shows that the raycast
    // flag is what counts.
    Box("Label", &card.transform(), {50, 50, 100, 100}).SetRaycastTarget(false);
    Box("Icon", &card.transform(), {50, 50, 100, 100});
    Box("Sibling", nullptr, {300, 300, 100, 100});
    // Card spans 100 to 500 and Icon 150 to 250 on both axes. A child lies above its parent, and
    // the later Sibling lies above the whole Back subtree.
    EXPECT_EQ(Names({200, 200}), (Names_t{"Icon", "Card", "Back"}));
    EXPECT_EQ(Names({350, 350}), (Names_t{"Sibling", "Card", "Back"}));
    EXPECT_EQ(Names({2000, 10}), Names_t{});

    // A group that does not block raycasts hides its whole subtree, unless a child group
    // ignores its parents.
    auto& group = card.gameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(Names({200, 200}), (Names_t{"Back"}));
    auto& iconGroup = card.gameObject().Find("Icon")->AddComponent<CanvasGroup>();
    iconGroup.SetIgnoreParentGroups(true);
    EXPECT_EQ(Names({200, 200}), (Names_t{"Icon", "Back"}));
    group.SetBlocksRaycasts(true);
    // Back to a blocking group with the icon inactive: an inactive object is not hit even though
    // its own group allows it.
    card.gameObject().Find("Icon")->SetActive(false);
    EXPECT_EQ(Names({200, 200}), (Names_t{"Card", "Back"}));

    // A mask clips hits of its children outside its rect.
    Image& window = Box("Window", nullptr, {600, 0, 200, 200});
    window.gameObject().AddComponent<RectMask>();
    Box("Overflow", &window.transform(), {100, 0, 300, 100});
    EXPECT_EQ(Names({700, 50}), (Names_t{"Overflow", "Window", "Back"}));
    // Overflow reaches from 700 to 1000, but the window ends at 800, so the point is inside the
    // child's rect and still misses it.
    EXPECT_EQ(Names({900, 50}), (Names_t{"Back"}));

    // A canvas with a higher sorting order is hit first, whatever order it was made in.
    GameObject& overlay = CreateObject("Overlay");
    overlay.AddComponent<Canvas>().SetSortingOrder(10);
    Box("Popup", &overlay.transform(), {0, 0, 100, 100});
    canvas->SetSortingOrder(5);
    EXPECT_EQ(Names({50, 50}), (Names_t{"Popup", "Back"}));
    // Disabling the canvas component takes its graphics out of the hits while their objects stay
    // active.
    overlay.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Names({50, 50}), (Names_t{"Back"}));
}

TEST_F(UiFixture, GroupAlphaIsInheritedDownTheTree) {
    RectTransform& a = MakeRect("A");
    RectTransform& b = MakeRect("B", &a);
    RectTransform& c = MakeRect("C", &b);
    a.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& gb = b.gameObject().AddComponent<CanvasGroup>();
    gb.SetAlpha(0.5f);
    gb.SetInteractable(false);
    // C has no group of its own. The alphas above it multiply, 0.5 x 0.5 = 0.25, and one group
    // that is not interactable is enough to switch it off.
    EXPECT_FLOAT_EQ(CanvasGroup::Effective(c.gameObject()).alpha, 0.25f);
    EXPECT_FALSE(CanvasGroup::Effective(c.gameObject()).interactable);
    gb.SetIgnoreParentGroups(true);
    // B now cuts off what lies above it, so A's factor drops out and B's own 0.5 remains.
    EXPECT_FLOAT_EQ(CanvasGroup::Effective(c.gameObject()).alpha, 0.5f);
}

}  // namespace
}  // namespace Engine::Ui
