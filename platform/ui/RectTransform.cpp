/*
 * Derives a rectangle's size and local position from anchors, pivot, anchored position and size
 * delta, relative to the parent rectangle. The size is worked out from the parent chain whenever
 * rect() is called, while the position is stored in the transform. Each setter therefore ends in
 * ApplyLayout, which rewrites that position and then those of the child rectangles. Code that
 * changes the fields directly must do the same.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Engine::Ui {
namespace {

const RectTransform* ParentRect(const Transform& t) {
    const Transform* p = t.parent();
    return p ? dynamic_cast<const RectTransform*>(p) : nullptr;
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) { anchorMin_ = v; ApplyLayout(); }
void RectTransform::SetAnchorMax(Vector2 v) { anchorMax_ = v; ApplyLayout(); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; ApplyLayout(); }
void RectTransform::SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; ApplyLayout(); }
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; ApplyLayout(); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // Read before the size changes, so the opposite corner stays put. With corners (10, 10) and
    // (110, 60), moving the minimum to (30, 10) gives size 80 by 50 and, for a centred pivot,
    // position (70, 35).
    const Vector2 max = offsetMax();
    sizeDelta_ = max - v;
    anchoredPosition_ = v + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    ApplyLayout();
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {};
    sizeDelta_ = {};
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* p = ParentRect(*this);
    const float parentSize = p ? (axis == 0 ? p->rect().width : p->rect().height) : 0.0f;
    const float anchored = axis == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (axis == 0 ? sizeDelta_.x : sizeDelta_.y) = size - anchored * parentSize;
    ApplyLayout();
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (const RectTransform* p = ParentRect(*this)) {
        const Rect pr = p->rect();
        size.x += (anchorMax_.x - anchorMin_.x) * pr.width;
        size.y += (anchorMax_.y - anchorMin_.y) * pr.height;
    }
    // The local origin is the pivot, so the rect starts at a negative offset. Stretched across 400
    // with a delta of -20 and a centred pivot, it is 380 wide and starts at -190.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {TransformPoint(Vector3{r.xMin(), r.yMin()}), TransformPoint(Vector3{r.xMin(), r.yMax()}),
            TransformPoint(Vector3{r.xMax(), r.yMax()}), TransformPoint(Vector3{r.xMax(), r.yMin()})};
}

Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // For a rotated rectangle this is the enclosing upright box, which is larger than the
    // rectangle itself.
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    return static_cast<Vector2>(InverseTransformPoint(Vector3{screenPoint}));
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    return static_cast<Vector2>(TransformPoint(Vector3{local}));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // Testing in local space accounts for rotation and scale. The edges count as inside, so two
    // touching rectangles both contain a point on their common edge.
    const Vector2 local = ScreenToLocal(screenPoint);
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectTransform::ApplyLayout() {
    if (!IsAlive()) return;
    if (const RectTransform* p = ParentRect(*this)) {
        const Rect pr = p->rect();
        const Vector2 aMin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
        const Vector2 aMax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
        // The pivot picks a point between the two anchors, and anchoredPosition_ is added to it.
        // For a parent rect from -200 to 200, full stretch and a centred pivot, that point is 0.
        // Unclamped, because a pivot may lie outside 0 to 1.
        const Vector2 reference{Mathf::LerpUnclamped(aMin.x, aMax.x, pivot_.x),
                                Mathf::LerpUnclamped(aMin.y, aMax.y, pivot_.y)};
        // The layout is flat, so a depth set by other code is carried over.
        const float z = localPosition().z;
        SetLocalPosition(Vector3{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, z});
    }
    // Runs even without a parent rectangle, because the children depend on this rect's size and
    // pivot. The descent stops at a child that is a plain Transform.
    for (std::size_t i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i))) child->ApplyLayout();
    }
}

}  // namespace Engine::Ui
