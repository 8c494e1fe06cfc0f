/*
 * Draws antialiased vector shapes into a pixel image. A shape is a function that returns the
 * signed distance from a point to its edge, negative inside, and shapes nest because Union,
 * Subtract, Offset and the like wrap other shapes. Painter evaluates the finished shape at each
 * pixel, turns the distance into coverage and blends the paint over what is already there, so the
 * order of calls decides what lies on top. Distances must be in pixels, and y grows downwards.
 */
#include "platform/art/Painter.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace Shape {
namespace {

float Length(Vector2 v) { return v.Magnitude(); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float l2 = Vector2::Dot(ba, ba);
    // If a and b coincide, the segment is treated as a point, which avoids a division by zero.
    const float h = l2 > 0.0f ? std::clamp(Vector2::Dot(pa, ba) / l2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

}  // namespace

Sdf Circle(Vector2 c, float r) {
    return [c, r](Vector2 p) { return Length(p - c) - r; };
}

Sdf Ellipse(Vector2 c, Vector2 radii) {
    // A distance estimate, good near the edge for moderate eccentricity.
    return [c, radii](Vector2 p) {
        const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        const float k0 = Length(q);
        const float k1 = Length(Vector2{q.x / radii.x, q.y / radii.y});
        // At the centre k1 is zero, so the smaller radius is returned as the depth. With radii 10
        // and 5, a point 12 to the right gives 1.2 * 0.2 / 0.12 = 2. Neither radius may be zero.
        return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
    };
}

// The half size includes the rounding, so r must not exceed the smaller half. With half (10, 6)
// and r 2, a point 13 to the right gives 5 - 2 = 3.
Sdf RoundedBox(Vector2 c, Vector2 half, float r) {
    return [c, half, r](Vector2 p) {
        const Vector2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
        const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Sdf Capsule(Vector2 a, Vector2 b, float r) {
    return [a, b, r](Vector2 p) { return SegmentDistance(p, a, b) - r; };
}

// The nearest edge gives the distance and the parity of crossings gives the sign, so the winding
// direction does not matter. An empty list counts as outside everywhere.
Sdf Polygon(std::vector<Vector2> v) {
    return [v = std::move(v)](Vector2 p) {
        float d = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, v[j], v[i]));
            const bool crosses = (v[i].y > p.y) != (v[j].y > p.y);
            // The divisor cannot be zero, because crosses requires the two ends to differ in y.
            if (crosses && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) inside = !inside;
        }
        return inside ? -d : d;
    };
}

// Angles are in degrees and the sweep runs from a0 up to a1, clockwise on screen. If a1 is less
// than a0, only the round end caps remain.
Sdf Arc(Vector2 c, float r, float thickness, float a0, float a1) {
    const float half = thickness * 0.5f;
    const Vector2 e0 = c + Vector2{std::cos(a0 * Mathf::Deg2Rad), std::sin(a0 * Mathf::Deg2Rad)} * r;
    const Vector2 e1 = c + Vector2{std::cos(a1 * Mathf::Deg2Rad), std::sin(a1 * Mathf::Deg2Rad)} * r;
    return [=](Vector2 p) {
        const Vector2 d = p - c;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float rel = std::fmod(angle - a0, 360.0f);
        // Brings the angle into 0 to 360 so that sweeps may pass zero. For an arc from 300 to 420,
        // a point at 10 gives -290, then 70, which is within the 120 sweep.
        if (rel < 0.0f) rel += 360.0f;
        if (rel <= a1 - a0) return std::fabs(Length(d) - r) - half;
        return std::min(Length(p - e0), Length(p - e1)) - half;
    };
}

Sdf Star(Vector2 c, float r, float inner) {
    return [c, r, inner](Vector2 q) {
        // Five-fold fold into one spike, then distance to its edge (y up).
        const Vector2 k1{0.809016994f, -0.587785252f};
        const Vector2 k2{-k1.x, k1.y};
        Vector2 p{std::fabs(q.x - c.x), c.y - q.y};
        p -= k1 * (2.0f * std::max(Vector2::Dot(k1, p), 0.0f));
        p -= k2 * (2.0f * std::max(Vector2::Dot(k2, p), 0.0f));
        p.x = std::fabs(p.x);
        // Moves the spike's tip to the origin, so the edge runs from there to innerPoint. This is
        // why innerPoint subtracts r from its y.
        p.y -= r;
        // Inner vertex at radius inner*r on the bisector (36 degrees from the spike).
        const Vector2 innerPoint{std::sin(36.0f * Mathf::Deg2Rad) * inner * r,
                                 std::cos(36.0f * Mathf::Deg2Rad) * inner * r - r};
        const Vector2 ba = innerPoint;
        const float h = std::clamp(Vector2::Dot(p, ba) / Vector2::Dot(ba, ba), 0.0f, 1.0f);
        const float s = p.y * ba.x - p.x * ba.y;
        return Length(p - ba * h) * (s > 0.0f ? 1.0f : -1.0f);
    };
}

Sdf Heart(Vector2 c, float width) {
    // The unit heart spans x in [-0.6, 0.6] and y in [0, 1.1] (y up, point at the origin).
    const float s = width / 1.2f;
    return [c, s](Vector2 q) {
        // Flips y, and adds 0.55 to centre the 1.1 high heart on c.
        Vector2 p{std::fabs(q.x - c.x) / s, (c.y - q.y) / s + 0.55f};
        float d;
        // Beyond this diagonal the round lobe is nearest. Otherwise the notch at (0, 1) or the
        // straight side is.
        if (p.y + p.x > 1.0f) {
            d = Length(p - Vector2{0.25f, 0.75f}) - 0.35355339f;
        } else {
            const Vector2 m = Vector2{0.5f, 0.5f} * std::max(p.x + p.y, 0.0f);
            d = std::sqrt(std::min((p - Vector2{0.0f, 1.0f}).SqrMagnitude(), (p - m).SqrMagnitude())) *
                (p.x - p.y > 0.0f ? 1.0f : -1.0f);
        }
        return d * s;
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

// An empty list gives a huge distance, so nothing is drawn.
Sdf Union(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](Vector2 p) {
        float d = 1e30f;
        for (const Sdf& s : parts) d = std::min(d, s(p));
        return d;
    };
}

Sdf Subtract(Sdf a, Sdf cut) {
    return [a = std::move(a), cut = std::move(cut)](Vector2 p) { return std::max(a(p), -cut(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

Sdf Offset(Sdf a, float r) {
    return [a = std::move(a), r](Vector2 p) { return a(p) - r; };
}

// The line is centred on the edge, half inside and half outside.
Sdf Outline(Sdf a, float thickness) {
    return [a = std::move(a), half = thickness * 0.5f](Vector2 p) { return std::fabs(a(p)) - half; };
}

// Scales the point into design units and the distance back into pixels, which Fill relies on. From
// 100 units to 50 pixels, a distance of 6 becomes 3.
Sdf Scaled(Sdf design, float designSize, float pixels) {
    const float k = pixels / designSize;
    return [design = std::move(design), k](Vector2 p) { return design(p / k) * k; };
}

}  // namespace Shape

namespace Paints {

Paint Solid(Color c) {
    return [c](Vector2) { return c; };
}

Paint Vertical(Color top, Color bottom, float y0, float y1) {
    return [=](Vector2 p) { return Color::Lerp(top, bottom, Mathf::InverseLerp(y0, y1, p.y)); };
}

}  // namespace Paints

// Colours are not premultiplied, hence the division by the resulting alpha. Half over half gives
// alpha 0.75, with the source weighing two thirds.
Color Painter::Over(Color dst, Color src) {
    const float a = src.a + dst.a * (1.0f - src.a);
    if (a <= 1e-6f) return Color::clear();
    const float k = dst.a * (1.0f - src.a);
    return {(src.r * src.a + dst.r * k) / a, (src.g * src.a + dst.g * k) / a, (src.b * src.a + dst.b * k) / a, a};
}

void Painter::Blend(int x, int y, Color src) {
    if (src.a <= 0.0f) return;
    Color32& px = target_.At(x, y);
    px = Color32::From(Over(px.ToColor(), src));
}

void Painter::Fill(const Sdf& shape, Color color) { Fill(shape, Paints::Solid(color)); }

void Painter::Fill(const Sdf& shape, const Paint& paint) {
    constexpr int n = 4;
    for (int y = 0; y < target_.height; ++y) {
        for (int x = 0; x < target_.width; ++x) {
            const Vector2 centre{x + 0.5f, y + 0.5f};
            const float d = shape(centre);
            float coverage;
            // A pixel's corner is about 0.71 from its centre, so at a distance of 1 or more it
            // lies wholly on one side. Only edge pixels need the 16 samples.
            if (d <= -1.0f) {
                coverage = 1.0f;
            } else if (d >= 1.0f) {
                continue;
            } else {
                float sum = 0.0f;
                for (int sy = 0; sy < n; ++sy)
                    for (int sx = 0; sx < n; ++sx) {
                        const Vector2 s{x + (sx + 0.5f) / n, y + (sy + 0.5f) / n};
                        // Each sample fades over a quarter pixel: -0.125 counts fully, 0 by half
                        // and 0.125 not at all.
                        sum += Mathf::Clamp01(0.5f - shape(s) * n);
                    }
                coverage = sum / (n * n);
            }
            Color c = paint(centre);
            c.a *= coverage;
            Blend(x, y, c);
        }
    }
}

// Uses the falloff of a blurred straight edge: half strength on the edge, about 16% one sigma
// outside. The inside is filled as well, so draw the shadow before its shape.
void Painter::Shadow(const Sdf& shape, float sigma, Color color) {
    const float k = 1.0f / (std::max(sigma, 1e-3f) * 1.41421356f);
    for (int y = 0; y < target_.height; ++y)
        for (int x = 0; x < target_.width; ++x) {
            const float d = shape({x + 0.5f, y + 0.5f});
            Color c = color;
            c.a *= 0.5f * std::erfc(d * k);
            Blend(x, y, c);
        }
}

}  // namespace Engine
