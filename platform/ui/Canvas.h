#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {

class RectTransform;

// The root of a UI tree, on a root object with a RectTransform. Lays its tree out for a
// portrait reference height: scale factor = screen height / 2688, width = screen width /
// scale factor. World space under a canvas is screen pixels, bottom-left origin.
class Canvas : public Component {
public:
    static constexpr float ReferenceHeight = 2688.0f;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    float scaleFactor() const { return scaleFactor_; }
    // Canvas size in canvas units.
    Vector2 size() const { return size_; }
    RectTransform& rectTransform() const;

    // Fits the root to the screen and runs the layout groups of the tree, parents first.
    void Refresh();

    Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor_; }
    Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor_; }

    // Enabled canvases, lowest sorting order first (drawn first); equal orders keep the
    // order they were enabled in.
    static const std::vector<Canvas*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    Vector2 size_{};
};

}  // namespace Engine::Ui
