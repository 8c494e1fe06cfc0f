/*
 * Composes the built-in UI pictures in memory. Icons are built from distance functions in a 100 x
 * 100 design space: DrawIcon makes an IconCanvas of the wanted size, passes it to one drawing
 * function and moves the finished image out. Those functions either merge their parts into one
 * shape with a white shade, or paint coloured layers from back to front. The plain sprite shapes
 * work directly in pixels through a Painter, while the gradient and the glow compute each pixel
 * themselves. A border function has to get the same radius and blur as the picture it slices.
 */
#include "platform/art/ProceduralArt.h"

#include "platform/art/Painter.h"

#include <cmath>

namespace Engine {
namespace {

using namespace Shape;

constexpr float D = 100.0f;  // icons are drawn in a 100 x 100 design space

// Soft shading of white icons: a touch darker towards the bottom.
Paint WhiteShade(float size) { return Paints::Vertical({1, 1, 1, 1}, {0.86f, 0.88f, 0.92f, 1}, 0.1f * size, 0.9f * size); }

Color Hex(std::uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// The painter keeps a reference to the image beside it, so image must stay declared before
// painter, and a copied canvas would still paint into the first one's image.
struct IconCanvas {
    Image image;
    Painter painter;
    float size;
    explicit IconCanvas(int px) : image(px, px), painter(image), size(static_cast<float>(px)) {}
    Sdf S(Sdf design) const { return Scaled(std::move(design), D, size); }
    void White(Sdf design) { painter.Fill(S(std::move(design)), WhiteShade(size)); }
    void Fill(Sdf design, Color c) { painter.Fill(S(std::move(design)), c); }
    // The gradient spans 10% to 90% of the height, about where the icons have their ink: rows 12.8
    // to 115.2 at 128 pixels.
    void Fill(Sdf design, Color top, Color bottom) {
        painter.Fill(S(std::move(design)), Paints::Vertical(top, bottom, 0.1f * size, 0.9f * size));
    }
    // Sigma is in design units like the shape, so it is scaled too: 3 units become 3.84 pixels in
    // a 128 pixel icon.
    void Shadow(Sdf design, float sigma, Color c) { painter.Shadow(S(std::move(design)), sigma * size / D, c); }
};

// The rounding grows the triangle, so it reaches `round` units beyond the given edges; leave that
// much room to the border of the design space.
Sdf Triangle(Vector2 a, Vector2 b, Vector2 c, float round) { return Offset(Polygon({a, b, c}), round); }

Sdf Speaker() {
    return Offset(Polygon({{14, 38}, {30, 38}, {50, 20}, {50, 80}, {30, 62}, {14, 62}}), 3.0f);
}

// Layers go from back to front, each blending over the last: shadow, rim, face, a thin ring, the
// star, then a glint at the upper left. The shadow lies 3 units lower, so it shows below the rim.
void Coin(IconCanvas& c) {
    c.Shadow(Circle({50, 53}, 42), 3.0f, {0, 0, 0, 0.25f});
    c.Fill(Circle({50, 50}, 44), Hex(0xE09A12), Hex(0xB8680A));
    c.Fill(Circle({50, 50}, 36), Hex(0xFFE27A), Hex(0xF4A81E));
    c.Fill(Outline(Circle({50, 50}, 31), 2.5f), Hex(0xD98A0E, 0.55f));
    c.Fill(Offset(Star({50, 51}, 19, 0.45f), 1.5f), Hex(0xE08E12), Hex(0xFFD24D));
    c.Fill(Intersect(Arc({50, 50}, 40, 4, 200, 250), Circle({50, 50}, 44)), {1, 1, 1, 0.55f});
}

void Ad(IconCanvas& c) {
    Sdf screen = RoundedBox({50, 50}, {42, 30}, 9);
    Sdf play = Triangle({42, 36}, {42, 64}, {64, 50}, 2.5f);
    // Subtracting makes a real hole, so whatever lies behind the icon shows through the play mark.
    c.White(Subtract(screen, play));
}

void HeartIcon(IconCanvas& c) {
    c.Shadow(Heart({50, 55}, 82), 3.0f, {0, 0, 0, 0.25f});
    c.Fill(Heart({50, 52}, 84), Hex(0xFF6B7F), Hex(0xD81E3C));
    c.Fill(Ellipse({32, 34}, {10, 6.5f}), {1, 1, 1, 0.45f});
}

void Gear(IconCanvas& c) {
    // The hub's radius of 31 covers the inner ends of the teeth at 30, leaving no gap. A tooth
    // reaches 38 + 7.5 = 45.5 from the centre, inside the 50 available.
    std::vector<Sdf> parts{Circle({50, 50}, 31)};
    for (int i = 0; i < 8; ++i) {
        const float a = i * 45.0f * Mathf::Deg2Rad;
        const Vector2 dir{std::cos(a), std::sin(a)};
        // A tooth: a short thick stroke pointing outwards.
        parts.push_back(Capsule(Vector2{50, 50} + dir * 30.0f, Vector2{50, 50} + dir * 38.0f, 7.5f));
    }
    c.White(Subtract(Union(std::move(parts)), Circle({50, 50}, 13)));
}

void Home(IconCanvas& c) {
    Sdf roof = Triangle({50, 12}, {90, 48}, {10, 48}, 3.5f);
    Sdf body = RoundedBox({50, 64}, {26, 24}, 5);
    // The door ends at y = 76 + 14 = 90, below the body's bottom at 88, so the doorway is open
    // downwards.
    Sdf door = RoundedBox({50, 76}, {8, 14}, 4);
    c.White(Subtract(Union(roof, body), door));
}

void PlayIcon(IconCanvas& c) { c.White(Triangle({30, 18}, {30, 82}, {82, 50}, 6)); }

void Restart(IconCanvas& c) {
    Sdf ring = Arc({50, 52}, 30, 11, 290, 590);  // open at the top right
    // The arrow head sits on the ring's start, about (60.3, 23.8), so this angle, centre and
    // radius must match those of the arc.
    const float a = 290.0f * Mathf::Deg2Rad;
    const Vector2 end{50 + 30 * std::cos(a), 52 + 30 * std::sin(a)};
    Sdf head = Triangle(end + Vector2{-2, -14}, end + Vector2{-2, 14}, end + Vector2{20, 0}, 2.5f);
    c.White(Union(ring, head));
}

void Lock(IconCanvas& c) {
    // Each leg continues the arc: x is 50 - 20 or 50 + 20 and its radius of 5 is half the arc's
    // thickness. The legs end at y = 52, inside the body that starts at 42.
    Sdf shackle = Union({Arc({50, 38}, 20, 10, 180, 360), Capsule({30, 38}, {30, 52}, 5), Capsule({70, 38}, {70, 52}, 5)});
    Sdf body = RoundedBox({50, 66}, {32, 24}, 8);
    Sdf hole = Union(Circle({50, 62}, 6.5f), Triangle({46, 64}, {54, 64}, {50, 78}, 1.5f));
    c.White(Union(shackle, Subtract(body, hole)));
}

void StarIcon(IconCanvas& c) {
    c.Shadow(Star({50, 55}, 44, 0.48f), 3.0f, {0, 0, 0, 0.25f});
    c.Fill(Offset(Star({50, 53}, 42, 0.48f), 3.0f), Hex(0xFFE066), Hex(0xF59E0B));
    // Intersecting with the same star keeps the glint from spilling over its edge; change both
    // stars together.
    c.Fill(Intersect(Offset(Star({50, 53}, 42, 0.48f), 3.0f), Circle({38, 34}, 12)), {1, 1, 1, 0.30f});
}

void Check(IconCanvas& c) { c.White(Union(Capsule({18, 52}, {40, 74}, 8), Capsule({40, 74}, {82, 28}, 8))); }

void Close(IconCanvas& c) { c.White(Union(Capsule({24, 24}, {76, 76}, 8), Capsule({76, 24}, {24, 76}, 8))); }

void Plus(IconCanvas& c) { c.White(Union(Capsule({50, 18}, {50, 82}, 8), Capsule({18, 50}, {82, 50}, 8))); }

void SoundOn(IconCanvas& c) {
    c.White(Union({Speaker(), Arc({50, 50}, 16, 7, -45, 45), Arc({50, 50}, 32, 7, -50, 50)}));
}

void SoundOff(IconCanvas& c) {
    c.White(Union({Speaker(), Capsule({64, 38}, {86, 62}, 4.5f), Capsule({86, 38}, {64, 62}, 4.5f)}));
}

// The right-hand note is the left one moved 40 right and 8 up, and the beam slopes by the same 8,
// so moving one part means moving its partners.
void Music(IconCanvas& c) {
    Sdf heads = Union(Ellipse({30, 74}, {12, 9.5f}), Ellipse({70, 66}, {12, 9.5f}));
    Sdf stems = Union(Capsule({39, 72}, {39, 24}, 4), Capsule({79, 64}, {79, 16}, 4));
    Sdf beam = Offset(Polygon({{39, 22}, {79, 14}, {79, 28}, {39, 36}}), 1.5f);
    c.White(Union({heads, stems, beam}));
}

void Vibration(IconCanvas& c) {
    Sdf phone = Subtract(RoundedBox({50, 50}, {17, 32}, 6), RoundedBox({50, 48}, {11, 23}, 2));
    Sdf button = Circle({50, 76}, 2.8f);
    std::vector<Sdf> parts{phone, button};
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors a zigzag of four strokes on both sides: x runs between 25 and 17 on the left, 75
        // and 83 on the right.
        const float x0 = 50 + side * 25, x1 = 50 + side * 33;
        parts.push_back(Capsule({x0, 30}, {x1, 40}, 3));
        parts.push_back(Capsule({x1, 40}, {x0, 50}, 3));
        parts.push_back(Capsule({x0, 50}, {x1, 60}, 3));
        parts.push_back(Capsule({x1, 60}, {x0, 70}, 3));
    }
    c.White(Union(std::move(parts)));
}

void ShopBag(IconCanvas& c) {
    Sdf body = Offset(Polygon({{20, 36}, {80, 36}, {86, 86}, {14, 86}}), 4);
    Sdf handle = Arc({50, 36}, 15, 7, 180, 360);
    Sdf holes = Union(Circle({35, 46}, 3.5f), Circle({65, 46}, 3.5f));
    // The handle is cut by the bag shrunk by one unit, which removes its round ends from inside
    // the bag but leaves a small overlap at the edge, so no seam opens between them.
    c.White(Union(Subtract(body, holes), Subtract(handle, Offset(body, -1))));
}

}  // namespace

Image ProceduralArt::RoundedRect(int width, int height, float radius, Color fill) {
    Image image(width, height);
    Painter(image).Fill(Shape::RoundedBox({width * 0.5f, height * 0.5f}, {width * 0.5f, height * 0.5f}, radius), fill);
    return image;
}

SpriteBorder ProceduralArt::RoundedRectBorder(float radius) {
    // Rounding up and adding a pixel keeps the curve and its antialiased edge out of the stretched
    // part: radius 24 gives 25, leaving 14 stretchable pixels of a 64 pixel image.
    const float b = std::ceil(radius) + 1.0f;
    return {b, b, b, b};
}

Image ProceduralArt::Circle(int diameter, Color fill) {
    Image image(diameter, diameter);
    const float r = diameter * 0.5f;
    // Shape:: is required here, because a plain Circle would find this member function first.
    Painter(image).Fill(Shape::Circle({r, r}, r), fill);
    return image;
}

Image ProceduralArt::SoftShadow(int width, int height, float radius, float blur, Color color) {
    Image image(width, height);
    const float inset = 2.0f * blur;
    Painter(image).Shadow(
        Shape::RoundedBox({width * 0.5f, height * 0.5f}, {width * 0.5f - inset, height * 0.5f - inset}, radius), blur,
        color);
    return image;
}

SpriteBorder ProceduralArt::SoftShadowBorder(float radius, float blur) {
    // Covers the 2 * blur inset, the corner radius and another 2 * blur of falloff inwards. Radius
    // 8 with blur 2 gives 16 + 1 = 17.
    const float b = std::ceil(radius + 4.0f * blur) + 1.0f;
    return {b, b, b, b};
}

Image ProceduralArt::LinearGradient(int width, int height, Color from, Color to, float angleDegrees) {
    Image image(width, height);
    // Direction in image space: y up in the angle, rows go down.
    const Vector2 dir{std::cos(angleDegrees * Mathf::Deg2Rad), -std::sin(angleDegrees * Mathf::Deg2Rad)};
    // Projects the centres of the four corner pixels on the direction; the lowest and highest
    // results become t = 0 and t = 1. At 90 degrees and height 128 these are about -127.5 for the
    // bottom row and -0.5 for the top one.
    float lo = 1e30f, hi = -1e30f;
    for (const Vector2 corner : {Vector2{0.5f, 0.5f}, Vector2{width - 0.5f, 0.5f}, Vector2{0.5f, height - 0.5f},
                                 Vector2{width - 0.5f, height - 0.5f}}) {
        const float t = Vector2::Dot(corner, dir);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A single-pixel image has hi equal to lo; it takes `from` instead of dividing by
            // zero.
            const float t = hi > lo ? (Vector2::Dot({x + 0.5f, y + 0.5f}, dir) - lo) / (hi - lo) : 0.0f;
            image.At(x, y) = Color32::From(Color::Lerp(from, to, t));
        }
    return image;
}

Image ProceduralArt::RadialGlow(int diameter, Color centre) {
    Image image(diameter, diameter);
    const float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            // Distance as a fraction of the radius: corner pixels lie beyond 1 and clamp to
            // transparent. Halfway out k is 0.5, and the smoothstep gives 0.25 * 2 = 0.5 of the
            // centre's alpha. Only alpha changes, so the tint stays even up to the rim.
            const float d = Vector2::Distance({x + 0.5f, y + 0.5f}, {r, r}) / r;
            const float k = Mathf::Clamp01(1.0f - d);
            Color c = centre;
            c.a *= k * k * (3.0f - 2.0f * k);  // smoothstep falloff
            image.At(x, y) = Color32::From(c);
        }
    return image;
}

// A new icon needs a case here and one in IconName.
Image ProceduralArt::DrawIcon(Icon icon, int size) {
    IconCanvas c(size);
    switch (icon) {
        case Icon::Coin: Coin(c); break;
        case Icon::Ad: Ad(c); break;
        case Icon::Heart: HeartIcon(c); break;
        case Icon::Gear: Gear(c); break;
        case Icon::Home: Home(c); break;
        case Icon::Play: PlayIcon(c); break;
        case Icon::Restart: Restart(c); break;
        case Icon::Lock: Lock(c); break;
        case Icon::Star: StarIcon(c); break;
        case Icon::Check: Check(c); break;
        case Icon::Close: Close(c); break;
        case Icon::Plus: Plus(c); break;
        case Icon::SoundOn: SoundOn(c); break;
        case Icon::SoundOff: SoundOff(c); break;
        case Icon::Music: Music(c); break;
        case Icon::Vibration: Vibration(c); break;
        case Icon::ShopBag: ShopBag(c); break;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole image
    // would be copied.
    return std::move(c.image);
}

// The views point at string literals, so they stay valid for the whole run. The names become
// registry keys and must differ, or one icon would replace another.
std::string_view ProceduralArt::IconName(Icon icon) {
    switch (icon) {
        case Icon::Coin: return "coin";
        case Icon::Ad: return "ad";
        case Icon::Heart: return "heart";
        case Icon::Gear: return "gear";
        case Icon::Home: return "home";
        case Icon::Play: return "play";
        case Icon::Restart: return "restart";
        case Icon::Lock: return "lock";
        case Icon::Star: return "star";
        case Icon::Check: return "check";
        case Icon::Close: return "close";
        case Icon::Plus: return "plus";
        case Icon::SoundOn: return "sound_on";
        case Icon::SoundOff: return "sound_off";
        case Icon::Music: return "music";
        case Icon::Vibration: return "vibration";
        case Icon::ShopBag: return "shop_bag";
    }
    return "";
}

}  // namespace Engine
