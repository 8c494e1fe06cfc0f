#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace Engine::Ui {
namespace {

// Bounding box of every pixel brighter than black.
struct Ink {
    int left = -1, top = -1, right = -1, bottom = -1;
    int width() const { return left < 0 ? 0 : right - left + 1; }
    int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

Ink InkOf(const Engine::Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y).r == 0) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

// The pixels inside an ink box, row by row.
std::vector<Color32> Crop(const Engine::Image& image, const Ink& ink) {
    std::vector<Color32> pixels;
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x) pixels.push_back(image.At(x, y));
    return pixels;
}

// A caption on a canvas smaller than the reference size: the canvas scale is not a power of
// two, so glyph corners fall a hair off whole pixels.
class SmallCaption : public UiTest::UiFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    SmallCaption()
        : UiFixture(GetParam().first, GetParam().second),
          renderer(RenderBackend::CreateHeadlessRenderer(GetParam().first, GetParam().second)) {}

    Engine::Image Frame() const { return renderer->ReadPixels(); }

    std::unique_ptr<IRenderer> renderer;
    std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>(*renderer);
    SpriteRegistry sprites;
    std::unique_ptr<UiRenderer> ui = std::make_unique<UiRenderer>(*renderer, *fonts, sprites);
};

TEST_P(SmallCaption, KeepsEveryRowOfInkTheFontDraws) {
    constexpr float Size = 40;
    RectTransform& rt = MakeRect("Caption");
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetSizeDelta({400, 100});
    Text& text = rt.gameObject().AddComponent<Text>("BEST");
    text.SetFontSize(Size);
    text.SetColor(Color::white());
    text.SetAlignment(TextAnchor::MiddleCenter);
    ASSERT_NE(canvas->scaleFactor(), 0.5f);

    // The font's own rendering of the word at the caption's pixel size, at a whole pixel.
    Font& font = fonts->Get(Mathf::RoundToInt(Size * canvas->scaleFactor()));
    TextMesh direct;
    TextLayout::Append(font, "BEST", TextBlock{{20, 20}}, {}, direct);
    renderer->BeginFrame(Color::black());
    renderer->DrawGeometry(font.Atlas(), direct.vertices, direct.indices);
    const Engine::Image expected = Frame();
    const Ink expectedInk = InkOf(expected);
    ASSERT_GT(expectedInk.height(), 5);

    // Wherever the caption lands between pixels, it shows the same ink.
    for (float dy : {0.0f, 0.3f, 0.7f, 1.1f, 1.5f}) {
        rt.SetAnchoredPosition({0.4f, dy});
        renderer->BeginFrame(Color::black());
        ui->Draw();
        const Engine::Image shot = Frame();
        const Ink ink = InkOf(shot);
        EXPECT_EQ(ink.height(), expectedInk.height()) << "offset " << dy;
        EXPECT_EQ(ink.width(), expectedInk.width()) << "offset " << dy;
        if (ink.height() == expectedInk.height() && ink.width() == expectedInk.width()) {
            EXPECT_TRUE(Crop(shot, ink) == Crop(expected, expectedInk)) << "offset " << dy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallCaption,
                         ::testing::Values(std::pair{432, 936}, std::pair{332, 720}));

// The same glyphs as a plain triangle list, six corners a rectangle, draw as the indexed quads do.
TEST(GlyphTriangles, AsAPlainListDrawLikeIndexedQuads) {
    std::unique_ptr<IRenderer> renderer = RenderBackend::CreateHeadlessRenderer(120, 60);
    FontLibrary fonts(*renderer);
    Font& font = fonts.Get(14);
    TextMesh quads;
    TextLayout::Append(font, "BEST", TextBlock{{10, 10}}, {}, quads);
    TextMesh list;
    for (int index : quads.indices) {
        list.indices.push_back(static_cast<int>(list.vertices.size()));
        list.vertices.push_back(quads.vertices[static_cast<std::size_t>(index)]);
    }
    renderer->BeginFrame(Color::black());
    renderer->DrawGeometry(font.Atlas(), quads.vertices, quads.indices);
    const Engine::Image expected = renderer->ReadPixels();
    renderer->BeginFrame(Color::black());
    renderer->DrawGeometry(font.Atlas(), list.vertices, list.indices);
    const Engine::Image shot = renderer->ReadPixels();
    EXPECT_EQ(InkOf(shot).height(), InkOf(expected).height());
    EXPECT_TRUE(shot.pixels == expected.pixels);
}

}  // namespace
}  // namespace Engine::Ui
