/*
 * Keeps the list of enabled canvases and fits a canvas root to the screen. Enabling puts the
 * canvas at the end of the list and refreshes it, and Active sorts that same list in place.
 * Refresh touches the rect only when a value differs, but runs the layouts either way.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/screen/Screen.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Ui {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void RunLayouts(GameObject& o) {
    // An inactive object ends the walk here, so nothing below it is laid out.
    if (!o.activeSelf()) return;
    if (auto* group = o.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) group->SetLayout();
    for (std::size_t i = 0; i < o.childCount(); ++i) RunLayouts(o.GetChild(i));
}

}  // namespace

RectTransform& Canvas::rectTransform() const { return *gameObject().GetTransform<RectTransform>(); }

void Canvas::OnEnable() {
    auto& list = Registry();
    // Removing first prevents a double entry and puts the canvas last among equal orders.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Canvas*>& Canvas::Active() {
    auto& list = Registry();
    // Insertion sort: stable and allocation-free on the short, nearly sorted list.
    for (std::size_t i = 1; i < list.size(); ++i) {
        for (std::size_t j = i; j > 0 && list[j - 1]->sortingOrder_ > list[j]->sortingOrder_; --j) {
            std::swap(list[j - 1], list[j]);
        }
    }
    return list;
}

void Canvas::Refresh() {
    RectTransform* rt = gameObject().GetTransform<RectTransform>();
    if (!rt) return;
    // At least 1, because the width is divided by the scale below. A screen of 750 by 1344 gives
    // scale 0.5 and a canvas 1500 wide.
    const float height = static_cast<float>(std::max(1, Screen::height()));
    const float sf = height / ReferenceHeight;
    const Vector2 size{static_cast<float>(Screen::width()) / sf, ReferenceHeight};
    if (sf != scaleFactor_ || size != size_ || rt->pivot() != Vector2{} || rt->sizeDelta() != size) {
        scaleFactor_ = sf;
        size_ = size;
        rt->SetLocalScale({sf, sf, 1});
        rt->SetLocalPosition({0, 0, 0});
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
    }
    RunLayouts(gameObject());
}

}  // namespace Engine::Ui
