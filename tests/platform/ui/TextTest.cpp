/*
 * Checks how a text label cuts a string into placed pieces and turns them into a mesh, covering
 * inline sprites, tags, wrapping, alignment and rebuilds. A test sets up the label, passes a
 * string through Build(), then reads the returned vertices and the label's placements. Both come
 * from the same UpdateMesh() call, so placements must be read after it. The tests share a fixture
 * that puts the origin at the top left corner, so x grows from 0 and y goes negative down the
 * lines.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTextureCache.h"

#include <set>

namespace Engine::Ui {
namespace {

class TextLabel : public UiTest::UiFixture {
protected:
    // With the pivot at the top left, a left-aligned line starts at x = 0 and the rect's top edge
    // is y = 0, which the tests rely on.
    TextLabel() {
        sprites.AddProceduralSprites(64);
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({600, 200});
    }
    const std::vector<UiVertex>& Build(const std::string& s) {
        label.SetText(s);
        return label.UpdateMesh(context);
    }
    // Matches the whole piece, not part of it. A miss fails the test but still returns the first
    // placement, so the remaining checks can run.
    const TextPlacement& Find(const std::string& text) const {
        for (const TextPlacement& p : label.placements())
            if (p.text == text && !p.isSprite) return p;
        ADD_FAILURE() << "no placement " << text;
        return label.placements().front();
    }

    // Declaration order matters from here on: the fonts take the renderer, and the context points
    // at the fonts and sprites.
    std::unique_ptr<IRenderer> renderer = RenderBackend::CreateHeadlessRenderer(64, 64);
    FontLibrary fonts{*renderer};
    SpriteRegistry sprites;
    UiBuildContext context{&fonts, &sprites, 1.0f};
    RectTransform& rt = MakeRect("Label");
    Text& label = rt.gameObject().AddComponent<Text>();
};

TEST_F(TextLabel, InlineSpriteSitsBetweenWordsAtTextHeight) {
    label.SetFontSize(40);
    const auto& mesh = Build("Get <sprite=\"coin\" index=0> 100");
    const auto& places = label.placements();
    // The five pieces are "Get", a space, the sprite, a space and "100".
    ASSERT_EQ(places.size(), 5u);
    const TextPlacement& get = places[0];
    const TextPlacement& coin = places[2];
    const TextPlacement& amount = places[4];
    EXPECT_EQ(get.text, "Get");
    EXPECT_TRUE(coin.isSprite);
    EXPECT_EQ(coin.sprite, "coin");
    EXPECT_EQ(amount.text, "100");
    // Pen positions run on from piece to piece on one line.
    EXPECT_FLOAT_EQ(places[1].rect.x, get.rect.xMax());
    EXPECT_FLOAT_EQ(coin.rect.x, places[1].rect.xMax());
    EXPECT_FLOAT_EQ(amount.rect.x, places[3].rect.xMax());
    EXPECT_FLOAT_EQ(get.rect.x, 0);
    for (const auto& p : places) EXPECT_EQ(p.line, 0);

    // The sprite quad uses its own texture slot, is one em high, and lies within the line.
    Font& font = fonts.Get(40);
    std::size_t spriteVertices = 0;
    // The bounds start inverted, so the first sprite vertex replaces both.
    float top = -1e9f, bottom = 1e9f;
    for (const UiVertex& v : mesh) {
        // The mesh starts with the glyphs of "Get", so a vertex with another slot belongs to the
        // sprite.
        if (v.texture == mesh.front().texture) continue;
        ++spriteVertices;
        top = std::max(top, v.position.y), bottom = std::min(bottom, v.position.y);
    }
    // Six vertices are two triangles without shared corners.
    EXPECT_EQ(spriteVertices, 6u);
    EXPECT_NEAR(top - bottom, 40, 1e-3f);
    // The line's top is at y = 0, so its baseline lies one ascent below.
    const float baseline = -font.Ascent();
    EXPECT_GT(top, baseline + 20);   // above the baseline like a capital
    EXPECT_LT(bottom, baseline + 1);
    EXPECT_GT(bottom, baseline - font.Descent());
    UiTextureCache textures(*renderer);
    EXPECT_NE(label.SlotTexture(mesh.back().texture, textures), nullptr);
    EXPECT_NE(label.SlotTexture(mesh.front().texture, textures), nullptr);
}

TEST_F(TextLabel, TagsColourSizeAndUnknownTagsStayText) {
    label.SetFontSize(40);
    label.SetColor({1, 1, 1, 1});
    const auto& mesh = Build("A <color=#FF0000>B</color> <size=50%>C</size> <wave>D</wave>");
    bool red = false, white = false;
    for (const UiVertex& v : mesh) {
        red |= v.color == Color32(255, 0, 0, 255);
        white |= v.color == Color32(255, 255, 255, 255);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);
    // Half of 40 is 20, so C should be about half as wide as A; 0.75 leaves room for the letters'
    // different widths.
    EXPECT_LT(Find("C").rect.width, Find("A").rect.width * 0.75f);
    EXPECT_EQ(Find("<wave>D</wave>").line, 0);
    // Two fonts (40 and 20 pixels): two glyph slots.
    std::set<int> slots;
    for (const UiVertex& v : mesh) slots.insert(v.texture);
    EXPECT_EQ(slots.size(), 2u);
}

TEST_F(TextLabel, WrapsAtTheRectWidthAndAligns) {
    label.SetFontSize(40);
    rt.SetSizeDelta({200, 300});
    Build("one two three four");
    int lines = 0;
    for (const auto& p : label.placements()) {
        if (p.line == lines) {  // a line starts with a word at the left edge, never a space
            EXPECT_NE(p.text, " ");
            EXPECT_FLOAT_EQ(p.rect.x, 0);
            ++lines;
        }
        // Spaces are exempt from the width limit; words get half a unit of slack.
        if (p.text != " ") {
            EXPECT_LE(p.rect.xMax(), 200.5f) << p.text;
        }
    }
    EXPECT_GE(lines, 2);
    EXPECT_EQ(Find("one").line, 0);
    EXPECT_GT(Find("four").line, 0);
    EXPECT_LT(Find("one").rect.y, -1);  // lines go down from the top edge

    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetWrap(false);
    Build("Hi");
    const Rect hi = Find("Hi").rect;
    // The rect is 200 by 300 with its origin at the top left, so its centre is (100, -150).
    EXPECT_NEAR(hi.center().x, 100, 0.5f);
    EXPECT_NEAR(hi.center().y, -150, 0.5f);
    EXPECT_NEAR(label.textSize().x, hi.width, 1e-3f);
}

TEST_F(TextLabel, RebuildsForANewCanvasScale) {
    label.SetFontSize(40);
    Build("Scale");
    const float width = Find("Scale").rect.width;
    const auto builds = label.rebuildCount();
    // Nothing has changed since the last build, so this call must keep the mesh.
    label.UpdateMesh(context);
    EXPECT_EQ(label.rebuildCount(), builds);
    context.pixelsPerUnit = 0.5f;  // a 20-pixel font, same size in canvas units
    label.UpdateMesh(context);
    EXPECT_EQ(label.rebuildCount(), builds + 1);
    // The width is in canvas units, so it should stay about the same; the 10% allows for glyph
    // metrics that differ between the 40 and 20 pixel fonts.
    EXPECT_NEAR(Find("Scale").rect.width, width, width * 0.1f);
}

}  // namespace
}  // namespace Engine::Ui
