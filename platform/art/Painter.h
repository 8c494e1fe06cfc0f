#pragma once
#include "platform/core/Math.h"
#include "platform/render/Image.h"

#include <functional>
#include <vector>

namespace Engine {

// A shape as a signed distance in pixels (negative inside), over image coordinates
// (x right, y down, pixel centres at +0.5).
using Sdf = std::function<float(Vector2)>;
// A colour per image position.
using Paint = std::function<Color(Vector2)>;

// Shapes built from distance functions; combine them, then fill with a Painter.
namespace Shape {
Sdf Circle(Vector2 centre, float radius);
Sdf Ellipse(Vector2 centre, Vector2 radii);
// A box of half-size `half` with corners rounded by `radius`.
Sdf RoundedBox(Vector2 centre, Vector2 half, float radius);
Sdf Capsule(Vector2 a, Vector2 b, float radius);
// A closed polygon (any winding).
Sdf Polygon(std::vector<Vector2> points);
// A stroke along a circle from angle a0 to a1 (degrees, clockwise from +x on screen), round caps.
Sdf Arc(Vector2 centre, float radius, float thickness, float a0, float a1);
// A five-pointed star, point up; inner is the inner radius as a fraction of the outer.
Sdf Star(Vector2 centre, float radius, float inner);
// A heart of the given width, centred.
Sdf Heart(Vector2 centre, float width);
Sdf Union(Sdf a, Sdf b);
Sdf Union(std::vector<Sdf> parts);
Sdf Subtract(Sdf a, Sdf cut);
Sdf Intersect(Sdf a, Sdf b);
// Grows (r > 0) or shrinks the shape: rounds a polygon's corners.
Sdf Offset(Sdf a, float r);
// The outline of width `thickness` centred on the shape's edge.
Sdf Outline(Sdf a, float thickness);
// Evaluates a shape drawn in a design space of `designSize` units into an image of `pixels`.
Sdf Scaled(Sdf design, float designSize, float pixels);
}  // namespace Shape

namespace Paints {
Paint Solid(Color c);
// From `top` at y0 to `bottom` at y1 (image rows).
Paint Vertical(Color top, Color bottom, float y0, float y1);
}  // namespace Paints

// Draws antialiased shapes over an image, blending "over" in straight alpha. Edge pixels are
// supersampled (4 x 4) for their coverage.
class Painter {
public:
    explicit Painter(Image& target) : target_(target) {}

    void Fill(const Sdf& shape, Color color);
    void Fill(const Sdf& shape, const Paint& paint);
    // A soft shadow of the shape: Gaussian falloff of width sigma around its edge.
    void Shadow(const Sdf& shape, float sigma, Color color);

    static Color Over(Color dst, Color src);

private:
    void Blend(int x, int y, Color src);

    Image& target_;
};

}  // namespace Engine
