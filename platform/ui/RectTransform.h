#pragma once
#include <array>

#include "platform/core/Math.h"
#include "platform/engine/Transform.h"

namespace Engine::Ui {

// A transform laid out inside its parent's rectangle: anchors (fractions of the parent
// rect), pivot (fraction of its own rect), the pivot's offset from the anchor reference
// point and the size beyond the anchors. Units are canvas units; y grows upwards.
class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Corners of the rect relative to the anchor corners.
    Vector2 offsetMin() const { return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
    Vector2 offsetMax() const {
        return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors at both corners of the parent, no offsets.
    void Stretch();
    // Sets the size along the axis (0 x, 1 y) keeping the pivot where it is.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rect in local space: its position is the bottom-left corner relative to the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right in world space (screen pixels under a canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world-space bounding box of the corners.
    Rect WorldRect() const;

    // Screen pixels (bottom-left origin) to this transform's local space and back.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    Vector2 LocalToScreen(Vector2 local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Places the transform in its parent's rect again, then its children.
    void ApplyLayout();

protected:
    void OnTransformParentChanged() override { ApplyLayout(); }

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
};


}  // namespace Engine::Ui
