/*
 * Draws small scenes through a headless renderer, reads the frame back as an image and compares
 * single pixels with values worked out by hand. Most tests follow one path: begin a frame with a
 * clear colour, set blend mode or clip, submit triangles, then read the pixels. Beginning a frame
 * also resets blend mode and clipping, so such state has to be set after it. The remaining tests
 * need no drawing: they cover texture lifetime, letterbox arithmetic and PNG files, including the
 * errors for paths that cannot be read or written.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace Engine {
namespace {

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 White{255, 255, 255, 255};

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 2) {
    const auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // The casts make the channels print as numbers; an 8-bit value would otherwise be streamed as
    // a character.
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "," << int(actual.a) << ") expected (" << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
}

// Two triangles covering [x0, x1) x [y0, y1) with uv over the whole texture.
struct Quad {
    std::array<Vertex, 4> vertices;
    // Both triangles share the diagonal from vertex 0 to vertex 2, that is from the top-left to
    // the bottom-right corner.
    std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    Quad(float x0, float y0, float x1, float y1, Color32 c = White) {
        vertices = {Vertex{{x0, y0}, c, {0, 0}}, Vertex{{x1, y0}, c, {1, 0}}, Vertex{{x1, y1}, c, {1, 1}},
                    Vertex{{x0, y1}, c, {0, 1}}};
    }
};

class HeadlessRenderer : public ::testing::Test {
protected:
    std::unique_ptr<IRenderer> renderer = RenderBackend::CreateHeadlessRenderer(32, 24);

    // A null texture draws with the vertex colours alone.
    void Draw(const Quad& q, const Texture* texture = nullptr) {
        renderer->DrawGeometry(texture, q.vertices, q.indices);
    }
};

TEST_F(HeadlessRenderer, ClearsAndDrawsAColouredTriangle) {
    EXPECT_EQ(renderer->OutputSize(), Vector2Int(32, 24));
    renderer->BeginFrame(Color(0, 0, 1, 1));
    // The hypotenuse runs along x + y = 16. Pixel (2, 2) sums to 4 and is covered, (13, 13) sums
    // to 26 and is not, and (20, 2) lies past the right-hand corner at x = 16.
    const std::array<Vertex, 3> tri{Vertex{{0, 0}, Red, {}}, Vertex{{16, 0}, Red, {}}, Vertex{{0, 16}, Red, {}}};
    const std::array<int, 3> idx{0, 1, 2};
    renderer->DrawGeometry(nullptr, tri, idx);
    // The pixels are read after presenting here, while the other tests read them without it, so
    // ReadPixels has to work both ways.
    renderer->Present();
    const Image img = renderer->ReadPixels();
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.height, 24);
    EXPECT_TRUE(Near(img.At(2, 2), Red));       // inside, near the top-left corner
    EXPECT_TRUE(Near(img.At(13, 13), Blue));    // beyond the hypotenuse
    EXPECT_TRUE(Near(img.At(31, 23), Blue));
    EXPECT_TRUE(Near(img.At(20, 2), Blue));
}

TEST_F(HeadlessRenderer, NearestFilteringSamplesExactTexels) {
    const std::array<Color32, 4> texels{Red, Green, Blue, White};  // 2 x 2
    auto texture = renderer->CreateTexture(2, 2, texels.data(), TextureFilter::Nearest);
    ASSERT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Filter(), TextureFilter::Nearest);
    renderer->BeginFrame(Color::black());
    Draw(Quad(0, 0, 16, 16), texture.get());
    const Image img = renderer->ReadPixels();
    // Every pixel of each 8x8 cell is exactly its texel.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Integer division picks the cell: pixel (9, 3) gives 0 * 2 + 1 = 1, which is Green.
            // The quad is 16 pixels wide for 2 texels, hence 8 pixels a texel.
            const Color32 expected = texels[(y / 8) * 2 + (x / 8)];
            ASSERT_EQ(img.At(x, y), expected) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(img.At(20, 20), Color32(0, 0, 0, 255));
}

TEST_F(HeadlessRenderer, VertexColourTintsTheTexture) {
    // A white texel leaves the vertex colour unchanged when the two are multiplied, so the
    // expected pixel is the tint itself.
    const std::array<Color32, 1> texel{White};
    auto texture = renderer->CreateTexture(1, 1, texel.data(), TextureFilter::Nearest);
    renderer->BeginFrame(Color::black());
    Draw(Quad(0, 0, 8, 8, Color32(255, 128, 0, 255)), texture.get());
    EXPECT_TRUE(Near(renderer->ReadPixels().At(4, 4), Color32(255, 128, 0, 255)));
}

TEST_F(HeadlessRenderer, StreamingTextureShowsEachUpload) {
    auto texture = renderer->CreateStreamingTexture(4, 4, TextureFilter::Nearest);
    EXPECT_EQ(texture->Usage(), TextureUsage::Streaming);
    std::vector<Color32> pixels(16, Red);

    renderer->BeginFrame(Color::black());
    Draw(Quad(0, 0, 8, 8), texture.get());  // starts transparent: nothing shows
    EXPECT_EQ(renderer->ReadPixels().At(3, 3), Color32(0, 0, 0, 255));

    // The second round proves that an upload replaces the first one, as Red must be gone once
    // Green is sent.
    for (Color32 c : {Red, Green}) {
        std::fill(pixels.begin(), pixels.end(), c);
        pixels[15] = Blue;  // bottom-right texel
        texture->Update(pixels.data());
        renderer->BeginFrame(Color::black());
        Draw(Quad(0, 0, 8, 8), texture.get());
        const Image img = renderer->ReadPixels();
        // Four texels over 8 pixels make each texel 2 pixels wide: (1, 1) falls in texel 0 and (7,
        // 7) in texel 3 of row 3, which is index 15.
        EXPECT_EQ(img.At(1, 1), c);
        EXPECT_EQ(img.At(7, 7), Blue);
    }
}

// A large field picture on a large rectangle, drawn as two separate triangles: SDL's
// own triangle filler overflows there, so the renderer cuts the triangles first.
TEST(LargeTexture, BigTextureOnABigRectangleSamplesTheRightTexels) {
    auto renderer = RenderBackend::CreateHeadlessRenderer(621, 1344);
    constexpr int W = 2560, H = 4480;
    // Widening W first makes the product a std::size_t; it comes to 11,468,800 texels.
    std::vector<Color32> texels(static_cast<std::size_t>(W) * H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool top = y < H / 2, left = x < W / 2;
            texels[static_cast<std::size_t>(x + W * y)] = top ? (left ? Red : Green) : (left ? Blue : White);
        }
    }
    auto texture = renderer->CreateTexture(W, H, texels.data(), TextureFilter::Nearest);
    // Fractional corners keep the edges off the pixel grid. The middle lies at x = 310.5 and y =
    // 737, so the four pixels checked below fall one in each quarter of the texture.
    const float x0 = 139.7f, y0 = 438.1f, x1 = 481.3f, y1 = 1035.9f;
    // The corners on the diagonal are repeated instead of shared, so the two triangles have no
    // vertex index in common.
    const std::array<Vertex, 6> v{Vertex{{x0, y1}, White, {0, 1}}, Vertex{{x0, y0}, White, {0, 0}},
                                  Vertex{{x1, y0}, White, {1, 0}}, Vertex{{x1, y0}, White, {1, 0}},
                                  Vertex{{x1, y1}, White, {1, 1}}, Vertex{{x0, y1}, White, {0, 1}}};
    const std::array<int, 6> idx{0, 1, 2, 3, 4, 5};
    renderer->BeginFrame(Color::black());
    renderer->DrawGeometry(texture.get(), v, idx);
    const Image img = renderer->ReadPixels();
    EXPECT_EQ(img.At(200, 500), Red);
    EXPECT_EQ(img.At(420, 500), Green);
    EXPECT_EQ(img.At(200, 1000), Blue);
    EXPECT_EQ(img.At(420, 1000), White);
    EXPECT_EQ(img.At(100, 500), Color32(0, 0, 0, 255));
    // Every pixel inside is one of the four colours: nothing read from outside the texture.
    for (int y = 440; y < 1034; y += 7) {
        for (int x = 141; x < 480; x += 5) {
            const Color32 c = img.At(x, y);
            ASSERT_TRUE(c == Red || c == Green || c == Blue || c == White) << "at " << x << "," << y;
        }
    }
}

TEST_F(HeadlessRenderer, NormalBlendMixesAndAdditiveAdds) {
    struct Case {
        BlendMode mode;
        Color32 src;
        Color32 expected;
    };
    // Worked over opaque blue. Normal with alpha 128 keeps 127/255 of the blue and adds 128 of
    // red. Additive scales the source by its alpha and leaves the blue whole: 100 * 128 / 255 is
    // about 50.
    const Case cases[] = {
        {BlendMode::Normal, Color32(255, 0, 0, 128), Color32(128, 0, 127, 255)},
        {BlendMode::Additive, Color32(255, 0, 0, 255), Color32(255, 0, 255, 255)},
        {BlendMode::Additive, Color32(0, 100, 0, 128), Color32(0, 50, 255, 255)},
    };
    const std::array<Color32, 1> texel{White};
    auto texture = renderer->CreateTexture(1, 1, texel.data(), TextureFilter::Nearest);
    for (const Case& c : cases) {
        // Each case runs untextured and with a white texel, and both ways must give the same
        // colour. The casts give the braced list a single element type.
        for (const Texture* t : {static_cast<const Texture*>(nullptr), static_cast<const Texture*>(texture.get())}) {
            renderer->BeginFrame(Color(0, 0, 1, 1));
            // Has to follow BeginFrame, which would put the mode back to Normal.
            renderer->SetBlendMode(c.mode);
            EXPECT_EQ(renderer->GetBlendMode(), c.mode);
            Draw(Quad(0, 0, 8, 8, c.src), t);
            EXPECT_TRUE(Near(renderer->ReadPixels().At(4, 4), c.expected, 3))
                << "mode " << int(c.mode) << (t ? " textured" : " untextured");
        }
    }
    // The last case left the mode at Additive, so reading Normal here shows that BeginFrame did
    // the reset.
    renderer->BeginFrame(Color::black());
    EXPECT_EQ(renderer->GetBlendMode(), BlendMode::Normal);  // each frame starts normal
}

TEST_F(HeadlessRenderer, ClipRectanglesNestAndRestore) {
    renderer->BeginFrame(Color::black());
    renderer->PushClipRect(Rect{4, 4, 12, 12});  // [4,16)
    renderer->PushClipRect(Rect{10, 0, 20, 20});  // intersected: [10,16) x [4,16)
    Draw(Quad(0, 0, 32, 24, Red));
    const Image inner = renderer->ReadPixels();
    // The four edges are half-open: 10 and 4 are the first column and row drawn, 15 is the last of
    // each, and 9, 3 and 16 stay black.
    EXPECT_EQ(inner.At(10, 4), Red);
    EXPECT_EQ(inner.At(15, 15), Red);
    EXPECT_EQ(inner.At(9, 4), Color32(0, 0, 0, 255));
    EXPECT_EQ(inner.At(10, 3), Color32(0, 0, 0, 255));
    EXPECT_EQ(inner.At(16, 10), Color32(0, 0, 0, 255));

    // Popping brings back the first rectangle whole, not the intersection, so the green reaches
    // column 4 again.
    renderer->PopClipRect();
    Draw(Quad(0, 0, 32, 24, Green));
    const Image outer = renderer->ReadPixels();
    EXPECT_EQ(outer.At(4, 4), Green);
    EXPECT_EQ(outer.At(15, 15), Green);
    EXPECT_EQ(outer.At(3, 4), Color32(0, 0, 0, 255));
    EXPECT_EQ(outer.At(16, 15), Color32(0, 0, 0, 255));

    renderer->PopClipRect();
    // This quad lies outside both earlier rectangles, so a clip left behind would hide it.
    Draw(Quad(20, 20, 24, 24, Blue));
    EXPECT_EQ(renderer->ReadPixels().At(21, 21), Blue);  // clipping fully restored

    // Left pushed on purpose: the next BeginFrame must discard it, or the far corner would stay
    // black.
    renderer->PushClipRect(Rect{0, 0, 2, 2});
    renderer->BeginFrame(Color::black());  // a new frame starts unclipped
    Draw(Quad(0, 0, 32, 24, Red));
    EXPECT_EQ(renderer->ReadPixels().At(31, 23), Red);
}

TEST_F(HeadlessRenderer, AdditiveQuadsAreClippedNotDropped) {
    renderer->BeginFrame(Color(0, 0, 1, 1));
    renderer->SetBlendMode(BlendMode::Additive);
    // Covers [2, 5) both ways, so (4, 4) is the last pixel on the diagonal to be drawn and (5, 5)
    // keeps the clear colour. Red added to blue gives magenta.
    renderer->PushClipRect(Rect{2, 2, 3, 3});
    Draw(Quad(0, 0, 32, 24, Red));
    const Image img = renderer->ReadPixels();
    EXPECT_EQ(img.At(2, 2), Color32(255, 0, 255, 255));
    EXPECT_EQ(img.At(4, 4), Color32(255, 0, 255, 255));
    EXPECT_EQ(img.At(5, 5), Color32(0, 0, 255, 255));
}

TEST_F(HeadlessRenderer, DisjointClipsDrawNothing) {
    // SDL reads an empty clip rectangle as "no clip"; ours must draw nothing.
    renderer->BeginFrame(Color::black());
    // [0, 8) and [16, 24) share no pixel, so the intersection is empty.
    renderer->PushClipRect(Rect{0, 0, 8, 8});
    renderer->PushClipRect(Rect{16, 16, 8, 8});
    Draw(Quad(0, 0, 32, 24, Red));
    renderer->PopClipRect();
    renderer->PopClipRect();
    renderer->PopClipRect();  // unmatched pop is ignored
    const Image img = renderer->ReadPixels();
    for (const Color32& p : img.pixels) ASSERT_EQ(p, Color32(0, 0, 0, 255));
}

TEST_F(HeadlessRenderer, TexturesOutliveTheirRenderer) {
    auto texture = renderer->CreateStreamingTexture(2, 2);
    renderer.reset();
    const std::array<Color32, 4> px{Red, Red, Red, Red};
    texture->Update(px.data());  // still valid: keeps the device alive
    texture.reset();
}

TEST(Letterbox, KeepsTheReferenceAspectCentred) {
    struct Case {
        Vector2Int drawable;
        RectInt area;
    };
    // The bars split the spare space evenly and round down: 1000 - 621 = 379 gives 189 on the
    // left, and 2000 - 1344 = 656 gives 328 on top. An empty drawable must give an empty area.
    const Case cases[] = {
        {{621, 1344}, {0, 0, 621, 1344}},   // exact aspect
        {{1000, 1344}, {189, 0, 621, 1344}},  // too wide: bars left and right
        {{621, 2000}, {0, 328, 621, 1344}},   // too tall: bars top and bottom
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitLetterbox(c.drawable).area, c.area) << c.drawable.x << "x" << c.drawable.y;
    }
}

TEST(ImageFile, PngRoundTripKeepsEveryByte) {
    // Unequal sides would expose swapped dimensions, and the channels differ by column and row, so
    // shifted or reordered bytes show up. The largest products are 200 and 180, so nothing wraps
    // in 8 bits. Alpha varies too, from 255 down to 215.
    Image image(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.At(x, y) = Color32(static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 90), 7,
                                     static_cast<std::uint8_t>(255 - x * 10));
    const auto path = std::filesystem::temp_directory_path() / "granulo_render_roundtrip.png";
    image.SavePng(path.string());
    const Image loaded = Image::LoadPng(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(loaded.width, 5);
    EXPECT_EQ(loaded.height, 3);
    EXPECT_EQ(loaded.pixels, image.pixels);
}

TEST(ImageFile, SaveToAFullDiskOrAMissingFolderFails) {
    const Image image(4, 4, Color32(1, 2, 3, 255));
    // On Linux /dev/full can be opened but refuses the data written to it, so the failure comes
    // only when bytes are written out; the missing folder already fails on opening.
    for (const char* path : {"/dev/full", "no/such/folder/shot.png"}) {
        try {
            image.SavePng(path);
            // Unlike FAIL, this does not return, so the second path is still tried after the first
            // one fails the test.
            ADD_FAILURE() << path << " was written";
        } catch (const std::runtime_error& e) {
            // The message must contain the path, so that whoever reads it knows which file was
            // meant.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST(ImageFile, LoadErrorNamesThePath) {
    try {
        Image::LoadPng("no/such/picture.png");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/picture.png"), std::string::npos);
    }
}

}  // namespace
}  // namespace Engine
