/*
 * Creates UI objects and finds the graphics under a screen point. A raycast goes through the
 * active canvases from last to first, refreshes each one, and walks its object tree depth first.
 * The walk passes group blocking down by value and appends hits parent first; reversing each
 * canvas's share then puts the deepest and latest siblings at the front.
 */
#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace Engine::Ui {
namespace {

void Collect(GameObject& object, Vector2 point, bool blocks, Canvas& canvas, std::vector<RaycastResult>& out) {
    if (!object.activeSelf()) return;
    auto* rt = object.GetTransform<RectTransform>();
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        // Unless the group ignores its parents, one non-blocking ancestor is enough to switch off
        // the whole branch.
        blocks = group->ignoreParentGroups() ? group->blocksRaycasts() : blocks && group->blocksRaycasts();
    }
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled() && rt) {
        // A miss on the mask drops the object's own graphic and all its descendants, even those
        // whose rects contain the point.
        if (!rt->ContainsScreenPoint(point)) return;
    }
    if (auto* g = object.GetComponent<Graphic>(); blocks && rt && g && g->isActiveAndEnabled() && g->raycastTarget() &&
                                                  rt->ContainsScreenPoint(point)) {
        out.push_back({g, &object, &canvas});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Collect(object.GetChild(i), point, blocks, canvas, out);
}

}  // namespace

GameObject& CreateObject(std::string name, Transform* parent) {
    GameObject& o = GameObject::Create<RectTransform>(std::move(name), parent);
    // Positions the new object by its default anchors at once, without waiting for a setter.
    o.GetTransform<RectTransform>()->ApplyLayout();
    return o;
}

RectTransform& CreateRect(std::string name, Transform* parent) {
    return *CreateObject(std::move(name), parent).GetTransform<RectTransform>();
}

void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    const auto& canvases = Canvas::Active();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        // Comes before Collect so that hits are tested against the refreshed state.
        canvas.Refresh();
        const std::size_t first = out.size();
        Collect(canvas.gameObject(), screenPoint, true, canvas, out);
        // Only this canvas's hits are turned round, which keeps the order between canvases:
        // parent, A, B becomes B, A, parent.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
}

std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

}  // namespace Engine::Ui
