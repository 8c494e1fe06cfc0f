#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/ui/TextAnchor.h"

namespace Engine::Ui {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active RectTransform children of its object; the canvas runs it before
// drawing and raycasts. Laid-out children are anchored to the top-left corner.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout() = 0;

protected:
    RectTransform& rectTransform() const;
    void Children(std::vector<RectTransform*>& out) const;
    // Places a child by its top-left corner offset from the group's top-left corner.
    static void Place(RectTransform& child, Vector2 topLeftOffset, Vector2 size);
};

// A row or a column. Along the stack a controlled, expanded child gets an equal share of
// the free space; across it a controlled child fills the inner height (or width).
// Uncontrolled sizes are kept and aligned by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
    std::vector<RectTransform*> children_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size in rows from the top-left corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;

private:
    std::vector<RectTransform*> children_;
};

}  // namespace Engine::Ui
