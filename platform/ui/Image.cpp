/*
 * Turns a sprite and a rect into triangles in one of four ways: stretched whole, cut into nine
 * patches, repeated as tiles, or partly filled. PopulateMesh picks the builder from the type and
 * drops to the stretched quad when the sprite lacks what the type needs. The builders only append
 * to the vertex list and work from the rect passed to them. Setters mark the mesh dirty only when
 * a value really changes.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/art/SpriteRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextureCache.h"

namespace Engine::Ui {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

Vector2 Image::NativeSize() const { return sprite_ ? sprite_->size() : Vector2{}; }

void Image::SetNativeSize() {
    if (sprite_) rectTransform().SetSizeDelta(NativeSize());
}

const Texture* Image::SlotTexture(int, UiTextureCache& textures) {
    return sprite_ ? textures.Get(sprite_->image) : nullptr;
}

void Image::PopulateMesh(std::vector<UiVertex>& out, const UiBuildContext&) {
    const Rect r = rectTransform().rect();
    const Color32 c = Color32::From(color());
    const bool hasBorder = sprite_ && sprite_->sliced();
    switch (type_) {
        case Type::Simple: Simple(out, r, c); break;
        // Sliced and Tiled dereference sprite_ without testing it, so these fallbacks are what
        // keeps a null sprite away from them.
        case Type::Sliced: hasBorder ? Sliced(out, r, c) : Simple(out, r, c); break;
        case Type::Tiled: sprite_ ? Tiled(out, r, c) : Simple(out, r, c); break;
        case Type::Filled: Filled(out, r, c); break;
    }
}

void Image::Simple(std::vector<UiVertex>& out, Rect r, Color32 c) const {
    // The aspect is kept only here. The size checks guard the divisions below; with an empty rect
    // or sprite the quad is drawn as given.
    if (preserveAspect_ && sprite_ && sprite_->size().x > 0 && sprite_->size().y > 0 && r.width > 0 && r.height > 0) {
        const float aspect = sprite_->size().x / sprite_->size().y;
        const Vector2 centre = r.center();
        // The longer side shrinks around the centre. A square sprite in a 200 by 100 rect gives 2
        // > 1, so the width becomes 100 and x moves in by 50.
        if (r.width / r.height > aspect) r.width = r.height * aspect;
        else r.height = r.width / aspect;
        r.x = centre.x - r.width * 0.5f;
        r.y = centre.y - r.height * 0.5f;
    }
    AddQuad(out, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, c);
}

void Image::Sliced(std::vector<UiVertex>& out, Rect r, Color32 c) const {
    const Vector2 size = sprite_->size();
    const SpriteBorder& b = sprite_->border;
    float l = b.left * borderScale_, rt = b.right * borderScale_;
    float bo = b.bottom * borderScale_, tp = b.top * borderScale_;
    // Corners shrink together when the rect is smaller than the borders.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20. The middle
        // column then has no width and is skipped below.
        const float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (bo + tp > r.height && bo + tp > 0) {
        const float k = r.height / (bo + tp);
        bo *= k, tp *= k;
    }
    const std::array<float, 4> xs{r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const std::array<float, 4> ys{r.yMin(), r.yMin() + bo, r.yMax() - tp, r.yMax()};
    // The uv cuts use the unscaled borders: borderScale_ changes how large the corners are drawn,
    // not which part of the sprite they show.
    const std::array<float, 4> us{0, b.left / size.x, 1 - b.right / size.x, 1};
    const std::array<float, 4> vs{0, b.bottom / size.y, 1 - b.top / size.y, 1};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(out, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
    }
}

void Image::Tiled(std::vector<UiVertex>& out, Rect r, Color32 c) const {
    const Vector2 tile = sprite_->size() * borderScale_;
    // Besides empty sizes, which would divide by zero or never advance the loops, more than 10000
    // tiles also falls back to a single stretched quad, which bounds the mesh.
    if (tile.x <= 0 || tile.y <= 0 || r.width <= 0 || r.height <= 0 ||
        (r.width / tile.x) * (r.height / tile.y) > 10000.0f) {
        Simple(out, r, c);
        return;
    }
    // The small tolerance stops rounding in the repeated additions from adding a sliver tile at
    // the far edge.
    for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += tile.y) {
        const float y1 = std::min(y + tile.y, r.yMax());
        for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tile.x) {
            const float x1 = std::min(x + tile.x, r.xMax());
            // The last tile is cropped, not squeezed: a width of 250 with tiles of 100 gives 100,
            // 100 and 50, the last with u up to 0.5.
            AddQuad(out, {x, y}, {x1, y1}, {0, 0}, {(x1 - x) / tile.x, (y1 - y) / tile.y}, c);
        }
    }
}

void Image::Filled(std::vector<UiVertex>& out, Rect r, Color32 c) const {
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ == FillMethod::Radial360) {
        Radial(out, r, c);
        return;
    }
    Vector2 min{r.xMin(), r.yMin()}, max{r.xMax(), r.yMax()};
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    const float a = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        // Position and uv are cut by the same fraction, so the picture is revealed rather than
        // squashed. From the right, 0.25 of a 200-wide rect keeps the last 50 units and u from
        // 0.75. An origin other than Right fills from the left here, and one other than Top fills
        // from the bottom in the vertical case.
        if (fillOrigin_ == Origin::Right) min.x = max.x - r.width * a, uvMin.x = 1 - a;
        else max.x = min.x + r.width * a, uvMax.x = a;
    } else {
        if (fillOrigin_ == Origin::Top) min.y = max.y - r.height * a, uvMin.y = 1 - a;
        else max.y = min.y + r.height * a, uvMax.y = a;
    }
    AddQuad(out, min, max, uvMin, uvMax, c);
}

// A pie from the centre: the boundary is walked from the origin's edge middle, split at
// the corners, one triangle per segment.
void Image::Radial(std::vector<UiVertex>& out, Rect r, Color32 c) const {
    float start = -90.0f;
    switch (fillOrigin_) {
        case Origin::Bottom: start = -90.0f; break;
        case Origin::Right: start = 0.0f; break;
        case Origin::Top: start = 90.0f; break;
        case Origin::Left: start = 180.0f; break;
    }
    // Angles grow anticlockwise with y up, so a clockwise fill walks them downwards.
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = fillAmount_ * 360.0f;
    const Vector2 centre = r.center();
    const auto point = [&](float degrees) {
        const float a = degrees * Mathf::Deg2Rad;
        const float cx = std::cos(a), sy = std::sin(a);
        // Dividing by the larger component pushes the circle point out to a square, which is then
        // stretched to the rect. At 45 degrees both components become 1, the top-right corner, so
        // corners stay at 45 + 90k degrees for any aspect ratio.
        const float m = std::max(std::fabs(cx), std::fabs(sy));
        return Vector2{centre.x + cx / m * r.width * 0.5f, centre.y + sy / m * r.height * 0.5f};
    };
    const auto vertex = [&](Vector2 p) {
        const float u = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
        const float v = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
        return UiVertex{p, c, {u, 1 - v}, 0};
    };
    // Distance walked to the next corner: corners sit at 45 + 90k degrees.
    float walked = 0.0f;
    Vector2 previous = point(start);
    while (walked < sweep - 1e-4f) {
        const float at = start + dir * walked;
        // Adding 720 keeps the fmod argument positive even for a full clockwise turn. From the
        // bottom, -90 - 45 + 720 = 585 leaves 45, so the first corner is 45 degrees away.
        float toCorner = dir > 0 ? 90.0f - std::fmod(at - 45.0f + 720.0f, 90.0f)
                                 : std::fmod(at - 45.0f + 720.0f, 90.0f);
        // Standing on a corner, the remainder is about zero; a whole side is taken instead, or the
        // loop would not advance. Half a fill from the bottom thus walks 45, 90 and 45 degrees:
        // three triangles.
        if (toCorner < 1e-4f) toCorner += 90.0f;
        const float step = std::min(toCorner, sweep - walked);
        walked += step;
        const Vector2 next = point(start + dir * walked);
        out.push_back(vertex(centre));
        out.push_back(vertex(previous));
        out.push_back(vertex(next));
        previous = next;
    }
}

}  // namespace Engine::Ui
