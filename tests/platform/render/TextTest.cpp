/*
 * Lays out text into a vertex mesh, draws it with the font's atlas on a headless renderer and
 * checks both the measured sizes and the pixels that light up. Layout calls append to the mesh, so
 * a test that draws several texts in turn clears it in between. The measuring tests draw nothing
 * and compare widths and heights in units of a word or a line. UTF-8 decoding is tested by itself,
 * and the last test writes a picture to look at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"

namespace Engine {
namespace {

class TextRendering : public ::testing::Test {
protected:
    std::unique_ptr<IRenderer> renderer = RenderBackend::CreateHeadlessRenderer(300, 120);
    // Needs the renderer, so it has to be declared after it.
    FontLibrary fonts{*renderer};
    TextMesh mesh;

    // Draws whatever the mesh holds and leaves it unchanged. The mesh must have been laid out with
    // this same font, because its texture coordinates refer to that font's atlas.
    Image DrawMesh(Font& font) {
        renderer->BeginFrame(Color::black());
        renderer->DrawGeometry(font.Atlas(), mesh.vertices, mesh.indices);
        return renderer->ReadPixels();
    }
};

// Bounding box of lit pixels; width 0 when none.
RectInt LitBox(const Image& img) {
    // Starts inside out, so the first lit pixel sets all four bounds; x1 still at -1 means that
    // none was found. Only red is looked at, which suits white text on black but would miss green
    // text.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y).r > 0) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // x1 and y1 are the last lit column and row, hence the + 1 to get a size.
    return x1 < 0 ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(TextRendering, DrawsInsideItsMeasuredBoxForEveryAlignment) {
    Font& font = fonts.Get(20);
    const std::string text = "Hello, Granulo";
    const Vector2 measured = TextLayout::Measure(font, text);
    EXPECT_FLOAT_EQ(measured.x, TextLayout::RunWidth(font, text));
    EXPECT_FLOAT_EQ(measured.y, font.LineHeight());
    for (auto h : {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
        for (auto v : {VerticalAlign::Top, VerticalAlign::Middle, VerticalAlign::Bottom}) {
            mesh.Clear();
            const Rect box = TextLayout::Append(font, text, TextBlock{{150, 60}, h, v}, TextStyle{}, mesh);
            EXPECT_EQ(box.size(), measured);
            const RectInt lit = LitBox(DrawMesh(font));
            ASSERT_GT(lit.width, 0);
            SCOPED_TRACE(testing::Message() << "align " << int(h) << "," << int(v));
            // One pixel of slack is allowed sideways, none vertically: the line height must hold
            // every glyph of the text.
            EXPECT_GE(lit.x, box.x - 1);
            EXPECT_LE(lit.x + lit.width, box.xMax() + 1);
            EXPECT_GE(lit.y, box.y);
            EXPECT_LE(lit.y + lit.height, box.yMax());
            EXPECT_GT(lit.width, box.width * 0.8f);  // the text fills its box
        }
    }
}

TEST_F(TextRendering, CapitalsSitOnTheBaselineAndDescendersBelow) {
    Font& font = fonts.Get(24);
    const float baseline = 50.0f;
    TextLayout::AppendRun(font, "H", {10, baseline}, {}, mesh);
    RectInt lit = LitBox(DrawMesh(font));
    // y grows downwards, so y + height is the first row under the glyph, and for a capital that
    // has to be the baseline.
    EXPECT_NEAR(lit.y + lit.height, baseline, 1.0f);
    // 0.73 * 24 is 17.5 pixels, with 2 allowed for rounding and soft edges.
    EXPECT_NEAR(lit.height, 0.73f * 24, 2.0f);  // cap height of the face
    mesh.Clear();
    TextLayout::AppendRun(font, "p", {10, baseline}, {}, mesh);
    lit = LitBox(DrawMesh(font));
    EXPECT_GT(lit.y + lit.height, baseline + 3);
    EXPECT_LE(lit.y + lit.height, baseline + font.Descent() + 1);
}

TEST_F(TextRendering, WrapsAtSpacesAndCutsOverlongWords) {
    Font& font = fonts.Get(16);
    const float word = TextLayout::RunWidth(font, "sand");
    // One and a half words hold the first word but not both. The width must equal a single word,
    // so the space at the break is not counted.
    const Vector2 twoLines = TextLayout::Measure(font, "sand sand", {}, word * 1.5f);
    EXPECT_FLOAT_EQ(twoLines.y, 2 * font.LineHeight());
    EXPECT_FLOAT_EQ(twoLines.x, word);
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, "sand sand", {}, word * 3).y, font.LineHeight());
    // The trailing newline opens a third line, which counts although it is empty.
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, "a\nb\n").y, 3 * font.LineHeight());
    // Without spaces the word is cut wherever the limit falls. Three words' width over 1.2 gives
    // 2.5, so three lines are needed.
    const Vector2 cut = TextLayout::Measure(font, "sandsandsand", {}, word * 1.2f);
    EXPECT_LE(cut.x, word * 1.2f);
    EXPECT_FLOAT_EQ(cut.y, 3 * font.LineHeight());
}

TEST_F(TextRendering, StylesChangeAdvanceAndShape) {
    Font& font = fonts.Get(16);
    TextStyle mono;
    mono.monospaceAdvance = 10;
    // The fixed advance replaces each glyph's own: 3 * 10 = 30, however much the widths of i and W
    // differ.
    EXPECT_FLOAT_EQ(TextLayout::RunWidth(font, "iWi", mono), 30.0f);
    TextStyle spaced;
    spaced.letterSpacing = 2;
    // The spacing follows every glyph, the last one included, so two letters add 2 * 2 = 4.
    EXPECT_FLOAT_EQ(TextLayout::RunWidth(font, "ab", spaced), TextLayout::RunWidth(font, "ab") + 4);
    EXPECT_GT(TextLayout::RunWidth(fonts.Get(16, true), "Bold"), TextLayout::RunWidth(font, "Bold"));

    TextStyle italic;
    italic.italic = true;
    TextLayout::AppendRun(font, "l", {10, 40}, {}, mesh);
    TextLayout::AppendRun(font, "l", {10, 40}, italic, mesh);  // runs append to one buffer
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.indices.size(), 12u);
    // One glyph takes 4 vertices and 6 indices. The second run's indices must start from 4, or it
    // would draw the first run's glyph again.
    EXPECT_EQ(mesh.indices[6], 4);
    EXPECT_GT(mesh.vertices[4].position.x, mesh.vertices[0].position.x);  // top sheared right
    // The shear moves a vertex by its height above the baseline at y = 40, so a point on the
    // baseline stays put and one below it moves left.
    EXPECT_FLOAT_EQ(mesh.vertices[7].position.x,
                    mesh.vertices[3].position.x + italic.italicShear * (40 - mesh.vertices[3].position.y));
}

TEST_F(TextRendering, ColourAndUnicodeReachThePixels) {
    Font& font = fonts.Get(20);
    TextStyle style;
    style.color = Color32(0, 255, 0, 255);
    TextLayout::Append(font, "Größe ✓", TextBlock{{5, 5}}, style, mesh);
    const Image img = DrawMesh(font);
    int green = 0;
    for (const Color32& p : img.pixels) {
        // Black background and pure green text leave red at zero everywhere, even on the soft
        // edges of glyphs.
        EXPECT_EQ(p.r, 0);
        green += p.g == 255;
    }
    EXPECT_GT(green, 20);
    EXPECT_NE(font.GetGlyph(U'ö'), nullptr);
}

TEST_F(TextRendering, MissingFontNamesThePath) {
    // Built outside the try block: constructing the library with bad paths must not throw, and the
    // error is expected from Get. The regular face is asked for, so its path is the one to be
    // named.
    FontLibrary missing(*renderer, FontPaths{"no/such/font.ttf", "no/such/bold.ttf"});
    try {
        missing.Get(12);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/font.ttf"), std::string::npos);
    }
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    const std::string text = "a\xC3\xA9\xE2\x9C\x93\xF0\x9F\x98\x80\xC3(\xC0\xAF";
    std::vector<char32_t> out;
    // DecodeUtf8 advances i itself, so it must move on after malformed bytes too, or the loop
    // would not end.
    for (std::size_t i = 0; i < text.size();) out.push_back(DecodeUtf8(text, i));
    // The lone \xC3 consumes just itself, which is why the bracket after it survives as a
    // character of its own.
    const std::vector<char32_t> expected{U'a', U'é', U'✓', U'\U0001F600', 0xFFFD, U'(', 0xFFFD};  // an overlong form reads as one replacement
    EXPECT_EQ(out, expected);
}

// Not a check: draws a card with text into the temp folder for a look by eye.
TEST_F(TextRendering, DemoCardPicture) {
    auto r = RenderBackend::CreateHeadlessRenderer(320, 200);
    FontLibrary lib(*r);
    r->BeginFrame(Color(0.15f, 0.17f, 0.22f, 1));
    // Rounded card: a fan of triangles around the centre.
    std::vector<Vertex> v;
    std::vector<int> idx;
    const Rect card{20, 20, 280, 160};
    const float radius = 24;
    const Color32 fill(250, 245, 235, 255);
    v.push_back({card.center(), fill, {}});
    const int steps = 8;
    for (int corner = 0; corner < 4; ++corner) {
        // Arc centres run clockwise from the top right: top right, bottom right, bottom left, top
        // left.
        const Vector2 c[] = {{card.xMax() - radius, card.y + radius}, {card.xMax() - radius, card.yMax() - radius},
                             {card.x + radius, card.yMax() - radius}, {card.x + radius, card.y + radius}};
        for (int s = 0; s <= steps; ++s) {
            // Each corner sweeps 90 degrees. With y pointing down, -90 is straight up, so corner 0
            // goes from (276, 20) to (300, 44), and the next corner starts where the right edge
            // ends.
            const float a = (-90.0f + 90.0f * corner + 90.0f * s / steps) * Mathf::Deg2Rad;
            v.push_back({c[corner] + Vector2(std::cos(a), std::sin(a)) * radius, fill, {}});
        }
    }
    const int ring = static_cast<int>(v.size()) - 1;
    // Vertex 0 is the centre and the ring has 4 * 9 = 36 points. The modulo closes the fan: for i
    // = 35 the last index is 1 + 36 % 36 = 1.
    for (int i = 0; i < ring; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % ring});
    r->DrawGeometry(nullptr, v, idx);
    TextMesh text;
    Font& title = lib.Get(28, true);
    TextLayout::Append(title, "Level 12", TextBlock{{160, 60}, HorizontalAlign::Center, VerticalAlign::Middle},
                       TextStyle{Color32(40, 40, 60, 255)}, text);
    r->DrawGeometry(title.Atlas(), text.vertices, text.indices);
    // The body text uses another font with its own atlas, so it needs a fresh mesh and a draw call
    // of its own.
    text.Clear();
    Font& body = lib.Get(16);
    TextStyle italic{Color32(200, 80, 40, 255)};
    italic.italic = true;
    TextLayout::Append(body, "Clear 40 rows of sand before the moves run out. Quickly!",
                       TextBlock{{160, 120}, HorizontalAlign::Center, VerticalAlign::Middle, 240}, italic, text);
    r->DrawGeometry(body.Atlas(), text.vertices, text.indices);
    const auto path = std::filesystem::temp_directory_path() / "granulo_text_demo.png";
    r->ReadPixels().SavePng(path.string());
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace Engine
