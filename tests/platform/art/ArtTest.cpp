/*
 * Samples generated images at a few chosen pixels, then looks sprites up in the registry by name
 * and index. The expected values follow from geometry and colour rules, so no reference pictures
 * are needed. The last test reads the registry by index, blends every sprite onto one sheet and
 * saves that to the temp directory.
 */
#include "platform/art/Painter.h"
#include "platform/art/ProceduralArt.h"
#include "platform/art/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Image;
using Engine::ProceduralArt;

TEST(ProceduralArt, RoundedRectIsTransparentInCornersAndOpaqueInside) {
    const Image img = ProceduralArt::RoundedRect(64, 48, 16.0f, {1, 0, 0, 1});
    EXPECT_EQ(img.At(0, 0).a, 0);
    EXPECT_EQ(img.At(63, 47).a, 0);
    // The shape is 64 by 48, so this is its centre, where the fill colour must arrive unblended.
    EXPECT_EQ(img.At(32, 24), Color32(255, 0, 0, 255));
    EXPECT_EQ(img.At(32, 0).a, 255);  // straight edges fill their pixels
    // The corner arc is antialiased: partial coverage on the diagonal.
    const int edge = img.At(4, 4).a;
    // The centre of pixel (4, 4) is (4.5, 4.5), about 16.26 from the arc's centre at (16, 16).
    // With radius 16 the arc passes through this pixel and covers only part of it.
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // The border is one pixel wider than the radius, so the stretched middle begins clear of the
    // arc.
    EXPECT_EQ(ProceduralArt::RoundedRectBorder(16.0f), (Engine::SpriteBorder{17, 17, 17, 17}));
}

TEST(ProceduralArt, GradientEndpoints) {
    const Color a{1, 0, 0, 1}, b{0, 0, 1, 0.5f};
    const Image horizontal = ProceduralArt::LinearGradient(16, 4, a, b, 0.0f);
    // Both sides go through Color32::From, so the test does not depend on how an alpha of 0.5
    // rounds to 8 bits.
    EXPECT_EQ(horizontal.At(0, 2), Color32::From(a));
    EXPECT_EQ(horizontal.At(15, 2), Color32::From(b));
    const Image vertical = ProceduralArt::LinearGradient(4, 16, a, b, 90.0f);  // bottom to top
    // Rows count downwards, so the start colour of an upward gradient sits in row 15 and the end
    // colour in row 0.
    EXPECT_EQ(vertical.At(1, 15), Color32::From(a));
    EXPECT_EQ(vertical.At(1, 0), Color32::From(b));
    EXPECT_EQ(vertical.At(0, 7), vertical.At(3, 7));
}

TEST(ProceduralArt, CircleShadowAndGlowFadeOutwards) {
    const Image circle = ProceduralArt::Circle(32);
    EXPECT_EQ(circle.At(16, 16).a, 255);
    EXPECT_EQ(circle.At(0, 0).a, 0);
    const Image shadow = ProceduralArt::SoftShadow(64, 64, 8.0f, 4.0f);
    EXPECT_GT(shadow.At(32, 32).a, shadow.At(32, 6).a);
    // The strict comparison also means that row 6 cannot be fully clear.
    EXPECT_GT(shadow.At(32, 6).a, shadow.At(32, 0).a);
    const Image glow = ProceduralArt::RadialGlow(64);
    EXPECT_EQ(glow.At(0, 0).a, 0);
    // With an even size no pixel lies exactly on the centre; this one is half a pixel off on both
    // axes, so full 255 is not demanded.
    EXPECT_GT(glow.At(32, 32).a, 250);
}

TEST(SpriteRegistry, HoldsTheProceduralSpritesByName) {
    Engine::SpriteRegistry registry;
    registry.AddProceduralSprites(96);
    for (const char* name : {"coin", "ad", "heart", "gear", "home", "play", "restart", "lock", "star", "check",
                             "close", "plus", "sound_on", "sound_off", "music", "vibration", "shop_bag"}) {
        const auto sprite = registry.Find(name);
        // A null sprite has to end the test here, since the next lines dereference it.
        ASSERT_TRUE(sprite) << name;
        ASSERT_EQ(sprite->image->width, 96) << name;
        // Every icon draws something and leaves its corners clear.
        const auto& px = sprite->image->pixels;
        // 500 of the 96 * 96 = 9216 pixels is about 5%, enough to rule out an empty or merely
        // faint icon.
        EXPECT_GT(std::count_if(px.begin(), px.end(), [](Color32 c) { return c.a == 255; }), 500) << name;
        EXPECT_EQ(sprite->image->At(0, 0).a, 0) << name;
    }
    EXPECT_TRUE(registry.Find("rounded_rect")->sliced());
    EXPECT_EQ(registry.Find("missing"), nullptr);
    EXPECT_EQ(registry.FindByIndex(0)->name, "coin");
    EXPECT_EQ(registry.FindByIndex(1000), nullptr);
}

TEST(SpriteRegistry, AddingANameAgainReplacesIt) {
    Engine::SpriteRegistry registry;
    registry.Add("dot", Image(1, 1));
    // Held across the second Add to show that replacing swaps in a new entry instead of changing
    // the old one in place.
    const auto old = registry.Find("dot");
    registry.Add("dot", Image(2, 2), {}, {0, 0});
    EXPECT_EQ(registry.size(), 1u);
    EXPECT_EQ(registry.Find("dot")->image->width, 2);
    EXPECT_EQ(old->image->width, 1);  // holders keep the picture they had
}

// Writes every sprite on a grey contact sheet for a visual check.
TEST(SpriteRegistry, ContactSheet) {
    Engine::SpriteRegistry registry;
    registry.AddProceduralSprites(128);
    const int cell = 144, columns = 6;
    // Rounds up so that a partly filled last row gets its space: 19 sprites in 6 columns give (19
    // + 5) / 6 = 4 rows.
    const int rows = static_cast<int>((registry.size() + columns - 1) / columns);
    Image sheet(columns * cell, rows * cell, Color32(70, 84, 110, 255));
    for (std::size_t i = 0; i < registry.size(); ++i) {
        const auto& img = *registry.FindByIndex(static_cast<int>(i))->image;
        // Centres the sprite in its cell: 128 pixels in 144 leave a margin of 8, so index 7
        // (column 1, row 1) starts at (152, 152). A sprite must not exceed the cell, or the margin
        // turns negative.
        const int ox = static_cast<int>(i % columns) * cell + (cell - img.width) / 2;
        const int oy = static_cast<int>(i / columns) * cell + (cell - img.height) / 2;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                Color32& dst = sheet.At(ox + x, oy + y);
                dst = Color32::From(Engine::Painter::Over(dst.ToColor(), img.At(x, y).ToColor()));
            }
    }
    const auto path = std::filesystem::temp_directory_path() / "granulo_sprites.png";
    sheet.SavePng(path.string());
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
