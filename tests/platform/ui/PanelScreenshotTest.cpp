/*
 * Draws whole UI trees with a headless renderer and checks the pixels, the allocations and the
 * draw calls. SamplePanel builds one screen that mixes sliced, filled and gradient images, rich
 * text, particles and buttons, then compares it with a stored picture and watches the cost of
 * further frames. MaskedDraw uses a tiny scene where single pixels can be worked out by hand. Each
 * frame goes through BeginFrame, then Draw, then ReadPixels. Siblings are drawn in order, so the
 * order of creation decides what covers what.
 */
#include <gtest/gtest.h>


#include "UiTestSupport.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/core/Time.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/screenshot/ReferenceImage.h"

namespace Engine::Ui {
namespace {

// Half of 1242 x 2688, so a canvas unit is half a pixel on each axis.
constexpr int Width = 621, Height = 1344;

// Splits 0xRRGGBB into channels from 0 to 1. Hex(0xFFB347) gives 255, 179 and 71 over 255, about
// (1, 0.70, 0.28). Alpha is a separate argument and is opaque by default.
Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// A sample screen: gradient backdrop, a resource bar, a reward card with a progress bar,
// a play button with a particle burst and two round icon buttons.
class SamplePanel : public UiTest::UiFixture {
protected:
    SamplePanel() : UiFixture(Width, Height) {
        // Must come before Build(), which looks its sprites up by name.
        sprites.AddProceduralSprites(128);
        Build();
    }

    // Both anchors share one point, so position is the offset from that point of the parent and
    // size is the full size, whatever the parent measures.
    RectTransform& Place(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
        RectTransform& rt = MakeRect(name, parent);
        rt.SetAnchors(anchor, anchor);
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        return rt;
    }
    Image& AddImage(RectTransform& rt, const char* sprite, Color color, Image::Type type = Image::Type::Simple) {
        // A null name gives an image without a sprite, as the plain backdrop uses.
        auto& image = rt.gameObject().AddComponent<Image>(sprite ? sprites.Find(sprite) : nullptr);
        image.SetColor(color);
        image.SetType(type);
        return image;
    }
    Text& AddText(RectTransform& rt, const std::string& s, float size, Color color, TextAnchor align,
                  bool bold = false) {
        auto& text = rt.gameObject().AddComponent<Text>(s);
        text.SetFontSize(size);
        text.SetColor(color);
        text.SetAlignment(align);
        text.SetBold(bold);
        // Labels lie on top of cards and buttons, and this keeps them from taking the pointer.
        text.SetRaycastTarget(false);
        return text;
    }
    // A rounded card over a soft shadow.
    RectTransform& Card(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                        Color fill, float radiusScale = 1.0f) {
        // Created before the card, so it is drawn beneath it. It is 35 larger on each side and
        // moved down by 14, which leaves 21 showing above and 49 below. As a sibling and not a
        // child, it does not follow the card when a button scales it.
        RectTransform& shadow = Place("Shadow", parent, anchor, position + Vector2{0, -14}, size + Vector2{70, 70});
        AddImage(shadow, "shadow", {0, 0, 0, 0.85f}, Image::Type::Sliced).SetPixelsPerUnitMultiplier(1.6f);
        RectTransform& card = Place(name, parent, anchor, position, size);
        AddImage(card, "rounded_rect_large", fill, Image::Type::Sliced).SetPixelsPerUnitMultiplier(radiusScale);
        return card;
    }
    // At 90 degrees the first colour is at the bottom and the second at the top.
    void Gradient(RectTransform& rt, Color a, Color b, float angle) {
        auto& g = rt.gameObject().AddComponent<UiGradient>();
        g.SetColor1(a);
        g.SetColor2(b);
        g.SetAngle(angle);
    }
    // Returns the button's card and not the icon, so the caller can add further children to it.
    RectTransform& IconButton(const char* name, Vector2 position, const char* icon) {
        RectTransform& b = Card(name, root, {0.5f, 0}, position, {220, 220}, Hex(0x2E3463), 0.9f);
        b.gameObject().AddComponent<Button>();
        RectTransform& i = Place("Icon", &b, {0.5f, 0.5f}, {0, 0}, {120, 120});
        AddImage(i, icon, Hex(0xE8EAFF)).SetRaycastTarget(false);
        return b;
    }

    void Build() {
        root = &canvasObject->transform();
        // First child of the canvas, so that everything else is drawn over it.
        RectTransform& back = MakeRect("Background");
        back.Stretch();
        AddImage(back, nullptr, Color::white());
        Gradient(back, Hex(0x0B0D1C), Hex(0x262C5A), 90);

        // Resource bar.
        RectTransform& hearts = Card("Hearts", root, {0, 1}, {230, -150}, {320, 110}, Hex(0x20254A), 0.6f);
        AddImage(Place("Heart", &hearts, {0, 0.5f}, {60, 0}, {96, 96}), "heart", Color::white());
        AddText(Place("Count", &hearts, {0, 0.5f}, {200, 0}, {170, 100}), "5", 60, Color::white(),
                TextAnchor::MiddleLeft, true);
        RectTransform& coins = Card("Coins", root, {1, 1}, {-250, -150}, {380, 110}, Hex(0x20254A), 0.6f);
        AddImage(Place("Coin", &coins, {0, 0.5f}, {60, 0}, {96, 96}), "coin", Color::white());
        AddText(Place("Amount", &coins, {0, 0.5f}, {235, 0}, {240, 100}), "1,250", 60, Hex(0xFFD166),
                TextAnchor::MiddleLeft, true);

        // Title.
        AddText(Place("Title", root, {0.5f, 1}, {0, -420}, {1100, 170}), "Level 12", 140, Color::white(),
                TextAnchor::MiddleCenter, true);
        AddText(Place("Subtitle", root, {0.5f, 1}, {0, -560}, {1100, 100}),
                "Clear <color=#FFB347>3 rows</color> of sand to win <b><size=120%>x2</size></b>", 56,
                Hex(0xAEB4E8), TextAnchor::MiddleCenter);

        // Reward card.
        RectTransform& card = Card("Reward", root, {0.5f, 0.5f}, {0, 300}, {1020, 660}, Hex(0x262C56));
        // The pale disc is drawn first and the smaller coin lies on it as its child, leaving a rim
        // of 20.
        RectTransform& badge = Place("Badge", &card, {0.5f, 1}, {0, -130}, {190, 190});
        AddImage(badge, "circle", Hex(0xFFB347, 0.18f));
        AddImage(Place("BadgeCoin", &badge, {0.5f, 0.5f}, {0, 0}, {150, 150}), "coin", Color::white());
        AddText(Place("Heading", &card, {0.5f, 1}, {0, -300}, {900, 90}), "Daily reward", 72, Color::white(),
                TextAnchor::MiddleCenter, true);
        AddText(Place("Body", &card, {0.5f, 1}, {0, -395}, {900, 80}),
                "Collect <sprite=\"coin\" index=0> <color=#FFD166><b>250</b></color> coins today!", 52,
                Hex(0xC9CDF2), TextAnchor::MiddleCenter);
        RectTransform& track = Place("Track", &card, {0.5f, 0}, {0, 130}, {840, 56});
        AddImage(track, "rounded_rect", Hex(0x151933), Image::Type::Sliced);
        RectTransform& fill = MakeRect("Fill", &track);
        fill.Stretch();
        Image& bar = AddImage(fill, "rounded_rect", Color::white(), Image::Type::Sliced);
        bar.SetType(Image::Type::Sliced);
        // The fill follows the track through its anchors: 17 / 25 = 0.68 of the 840 width, about
        // 571 units, in keeping with the progress text below. It is set after Stretch(), which
        // would otherwise have the last word on the anchors.
        fill.SetAnchorMax({0.68f, 1});
        Gradient(fill, Hex(0xFF7A3D), Hex(0xFFC94D), 0);
        AddText(Place("Progress", &card, {0.5f, 0}, {0, 60}, {840, 60}), "<mspace=0.6em>17/25</mspace>", 42,
                Hex(0x8D93C8), TextAnchor::MiddleRight);

        // Play button with a burst of sparks behind the label.
        RectTransform& play = Card("Play", root, {0.5f, 0}, {0, 920}, {760, 230}, Color::white());
        Gradient(play, Hex(0xFF6A3D), Hex(0xFFB347), 90);
        playButton = &play.gameObject().AddComponent<Button>();
        ParticleSettings sparks;
        // With looping off and a rate of zero, the particles come from the Emit call below and
        // nowhere else, and 56 fits under the limit of 64.
        sparks.looping = false;
        sparks.rateOverTime = 0;
        sparks.maxParticles = 64;
        sparks.startLifetime = {0.6f, 1.0f};
        sparks.startSpeed = {250, 520};
        sparks.startSize = {24, 56};
        sparks.startColor = {Hex(0xFFE08A), Hex(0xFF9A4D)};
        sparks.shape = EmissionShape::Circle;
        sparks.radius = 120;
        sparks.blend = ParticleBlend::Additive;
        sparks.endColorMultiplier = {1, 1, 1, 0.2f};
        // A fixed seed repeats the same burst on each run, which the comparison with a stored
        // picture depends on.
        sparks.randomSeed = 7;
        // Added before the icon and the label, so the sparks are drawn over the button but under
        // both of them.
        RectTransform& burst = Place("Burst", &play, {0.5f, 0.5f}, {0, 0}, {10, 10});
        particles = &burst.gameObject().AddComponent<ParticleRenderer>(sparks);
        particles->SetSprite(sprites.Find("glow"));
        particles->system().Emit(56);
        // Fixed steps instead of real time: 12 / 60 = 0.2 s, well short of the shortest lifetime
        // of 0.6 s, so the whole burst is still in flight.
        for (int i = 0; i < 12; ++i) particles->system().Update(1.0f / 60.0f);
        AddImage(Place("PlayIcon", &play, {0.5f, 0.5f}, {-150, 0}, {110, 110}), "play", Color::white())
            .SetRaycastTarget(false);
        AddText(Place("PlayLabel", &play, {0.5f, 0.5f}, {60, 0}, {360, 150}), "PLAY", 104, Color::white(),
                TextAnchor::MiddleCenter, true);

        IconButton("Home", {-300, 520}, "home");
        IconButton("Settings", {0, 520}, "gear");
        RectTransform& shop = IconButton("Shop", {300, 520}, "shop_bag");
        // A radial timer ring around the shop icon: a pie under a disc of the button colour.
        RectTransform& ring = Place("Ring", &shop, {0.5f, 0.5f}, {0, 0}, {184, 184});
        Image& radial = AddImage(ring, "circle", Hex(0xFFB347), Image::Type::Filled);
        radial.SetFillMethod(Image::FillMethod::Radial360);
        radial.SetFillOrigin(Image::Origin::Top);
        // 0.7 of a turn is 252 degrees, starting at the top.
        radial.SetFillAmount(0.7f);
        // Covers the middle of the pie with the button's own colour. With 184 outside and 160
        // inside, a ring 12 wide stays visible.
        AddImage(Place("Hole", &ring, {0.5f, 0.5f}, {0, 0}, {160, 160}), "circle", Hex(0x2E3463));
        // The ring was added after the icon and would cover it; moved to the front of the child
        // list, it is drawn behind.
        ring.SetAsFirstSibling();
    }

    // Draws one full frame and returns a copy of its pixels.
    Engine::Image Render() {
        renderer->BeginFrame(Color::black());
        ui.Draw();
        return renderer->ReadPixels();
    }

    // The order of these members matters: fonts needs the renderer, and ui needs the three before
    // it. All are initialised before the constructor body runs, so the null pointers at the end do
    // not overwrite what Build() stores in them.
    std::unique_ptr<IRenderer> renderer = RenderBackend::CreateHeadlessRenderer(Width, Height);
    FontLibrary fonts{*renderer};
    SpriteRegistry sprites;
    UiRenderer ui{*renderer, fonts, sprites};
    Transform* root = nullptr;
    Button* playButton = nullptr;
    ParticleRenderer* particles = nullptr;
};

// The tolerance leaves room for small differences in rasterising: up to 0.2 percent of the 834,624
// pixels, about 1,669, may be off by more than 12.
TEST_F(SamplePanel, MatchesTheReferenceScreenshot) {
    Granulo::Testing::ExpectMatchesReference(
        Render(),
        std::string(GRANULO_SOURCE_DIR) + "/tests/platform/ui/reference/sample_panel.png",
        Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002).MaxMeanLargestChannel(0.5));
}

TEST_F(SamplePanel, WarmFramesAllocateNothingAndBatchByTexture) {
    // Two frames to warm up, so that buffers and caches filled on first use are not counted in the
    // measured one.
    Render();
    Render();
    const std::size_t calls = ui.drawCalls();
    {
        // The frame is drawn by hand inside this scope because Render() also reads the pixels back
        // into a new image, which would count as an allocation.
        Granulo::Testing::AllocationScope scope;
        particles->system().Update(1.0f / 60.0f);  // the particle mesh changes every frame
        renderer->BeginFrame(Color::black());
        ui.Draw();
        EXPECT_EQ(scope.ThisThread(), 0u);
    }
    // New particle positions must not split the batches.
    EXPECT_EQ(ui.drawCalls(), calls);
    // Pressing the play button only tints and scales: no mesh is rebuilt.
    Graphic& graphic = *playButton->GetComponent<Graphic>();
    // Taken after the warm frames. Image::SetColor costs a rebuild, so an unchanged count shows
    // that the pressed tint goes another way.
    const auto builds = graphic.rebuildCount();
    PointerEventData data;
    // Called on the button directly, so no EventSystem or raycast is involved.
    playButton->OnPointerDown(data);
    Render();
    EXPECT_EQ(graphic.rebuildCount(), builds);
    playButton->OnPointerUp(data);
}

class MaskedDraw : public UiTest::UiFixture {
protected:
    // The sprite registry stays empty here; the test draws one image of plain colour.
    MaskedDraw() : UiFixture(Width, Height) {}
    std::unique_ptr<IRenderer> renderer = RenderBackend::CreateHeadlessRenderer(Width, Height);
    FontLibrary fonts{*renderer};
    SpriteRegistry sprites;
    UiRenderer ui{*renderer, fonts, sprites};
};

TEST_F(MaskedDraw, RectMaskClipsChildrenAndGroupAlphaFades) {
    // Canvas units are two screen pixels here; screen y grows upwards, image rows downwards.
    RectTransform& window = MakeRect("Window");
    window.SetAnchors({0, 0}, {0, 0});
    window.SetPivot({0, 0});
    window.SetSizeDelta({200, 200});
    window.gameObject().AddComponent<RectMask>();
    RectTransform& content = MakeRect("Content", &window);
    content.SetAnchors({0, 0}, {0, 0});
    content.SetPivot({0, 0});
    // Wider than the window but only half as high, so one sample can lie past the mask and another
    // above the content. In pixels the window is 100 x 100 and the content 200 x 50.
    content.SetSizeDelta({400, 100});
    content.gameObject().AddComponent<Image>().SetColor({1, 0, 0, 1});
    renderer->BeginFrame(Color::black());
    ui.Draw();
    Engine::Image shot = renderer->ReadPixels();
    // Image rows count from the top, so Height - 25 is 25 pixels above the bottom edge, inside
    // both the window and the content.
    EXPECT_EQ(shot.At(50, Height - 25), Color32(255, 0, 0, 255));
    EXPECT_EQ(shot.At(150, Height - 25), Color32(0, 0, 0, 255));  // past the mask
    EXPECT_EQ(shot.At(50, Height - 75), Color32(0, 0, 0, 255));   // above the content

    // The group is on the window while the pixel belongs to its child, so the fade has to be
    // inherited: half of 255 over black is about 128.
    window.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    renderer->BeginFrame(Color::black());
    ui.Draw();
    shot = renderer->ReadPixels();
    EXPECT_NEAR(shot.At(50, Height - 25).r, 128, 2);
}

}  // namespace
}  // namespace Engine::Ui
