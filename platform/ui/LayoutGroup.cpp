/*
 * Computes sizes and positions for the active children of a layout object and writes them straight
 * into their RectTransforms. Each SetLayout collects the children anew, measures the rect inside
 * the padding, works out how much of it the children occupy and shares the rest by the alignment.
 * Offsets are measured rightwards and downwards from the top-left corner until Place converts them
 * to the y-up anchored position.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Ui {

RectTransform& LayoutGroup::rectTransform() const { return *gameObject().GetTransform<RectTransform>(); }

void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
    out.clear();
    const GameObject& o = gameObject();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject& child = o.GetChild(i);
        if (!child.activeSelf()) continue;
        if (auto* rt = child.GetTransform<RectTransform>()) out.push_back(rt);
    }
}

void LayoutGroup::Place(RectTransform& child, Vector2 offset, Vector2 size) {
    const Vector2 pivot = child.pivot();
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    // The anchored position locates the pivot, not the corner. Offset (10, 20), size 100 by 50 and
    // a centred pivot give (60, -45).
    child.SetAnchoredPosition({offset.x + pivot.x * size.x, -(offset.y + (1 - pivot.y) * size.y)});
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    Children(children_);
    if (children_.empty()) return;
    const Rect r = rectTransform().rect();
    const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const int main = vertical_ ? 1 : 0;
    const auto along = [&](Vector2 v) { return main == 0 ? v.x : v.y; };
    const auto across = [&](Vector2 v) { return main == 0 ? v.y : v.x; };
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool controlCross = main == 0 ? childControlHeight : childControlWidth;
    const float n = static_cast<float>(children_.size());
    // Gaps come off first: three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each.
    const float share = (along(inner) - spacing * (n - 1)) / n;

    float used = spacing * (n - 1);
    for (RectTransform* c : children_) used += controlMain && expandMain ? share : along(c->rect().size());
    const float alignMain = main == 0 ? AnchorX(childAlignment) : AnchorFromTop(childAlignment);
    const float alignCross = main == 0 ? AnchorFromTop(childAlignment) : AnchorX(childAlignment);
    // The leftover space is shifted by the alignment fraction. With equal shares nothing is left
    // over, so the alignment has no effect along the stack.
    float pos = (main == 0 ? padding.left : padding.top) + (along(inner) - used) * alignMain;
    for (RectTransform* c : children_) {
        // Read before Place overwrites anchors and size, so an uncontrolled axis keeps its present
        // size, even one that came from stretched anchors.
        const Vector2 current = c->rect().size();
        const float a = controlMain && expandMain ? share : along(current);
        const float b = controlCross ? across(inner) : across(current);
        const float crossPos = (main == 0 ? padding.top : padding.left) + (across(inner) - b) * alignCross;
        if (main == 0) Place(*c, {pos, crossPos}, {a, b});
        else Place(*c, {crossPos, pos}, {b, a});
        pos += a + spacing;
    }
}

void GridLayoutGroup::SetLayout() {
    Children(children_);
    if (children_.empty()) return;
    const Rect r = rectTransform().rect();
    const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const int n = static_cast<int>(children_.size());
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
    } else if (cellSize.x + spacing.x > 0) {
        // One spacing is added because the last cell needs no gap after it: 320 wide with cells of
        // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down
        // to one column fewer.
        columns = std::max(1, Mathf::FloorToInt((inner.x + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    }
    // Unused columns would widen the block and put the alignment off. n is at least 1 here, so
    // columns stays a valid divisor.
    columns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;
    const Vector2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    const Vector2 start{padding.left + (inner.x - block.x) * AnchorX(childAlignment),
                        padding.top + (inner.y - block.y) * AnchorFromTop(childAlignment)};
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        Place(*children_[static_cast<std::size_t>(i)],
              {start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)}, cellSize);
    }
}

}  // namespace Engine::Ui
