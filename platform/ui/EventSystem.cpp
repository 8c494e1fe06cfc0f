/*
 * Routes one pointer to UI handlers. Each pointer step raycasts, updates the hover chain and sends
 * events through Send, which skips inactive objects and disabled handlers. PointerDown picks the
 * press and drag targets, PointerMove decides when a drag starts, and PointerUp uses both to
 * choose between a click and the end of a drag before clearing them. data_ carries the pointer
 * state between steps and is what handlers receive.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"

namespace Engine::Ui {
namespace {

template <class T>
T* EnabledHandler(GameObject& o) {
    T* h = o.GetComponent<T>();
    // Handler interfaces do not derive from Component, so the enabled check needs a cross cast; a
    // null h gives null here.
    const auto* c = dynamic_cast<const Component*>(h);
    return c && c->isActiveAndEnabled() ? h : nullptr;
}

// Calls the handler on the object itself, when it has one.
template <class T, class F>
void Send(GameObject* o, F&& call) {
    // Checked at the moment of sending, since an earlier handler may have deactivated the object.
    if (!o || !o->activeInHierarchy()) return;
    if (T* h = EnabledHandler<T>(*o)) call(*h);
}

}  // namespace

template <class T>
GameObject* EventSystem::FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent()) {
        if (EnabledHandler<T>(*o)) return o;
    }
    return nullptr;
}

// The template body is visible just in this file, so a handler type used elsewhere needs a line
// here to link.
template GameObject* EventSystem::FindHandler<IPointerDownHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IPointerUpHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IPointerClickHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IPointerEnterHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IPointerExitHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IBeginDragHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IDragHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IEndDragHandler>(GameObject*);

void EventSystem::Bind(InputSystem& input) {
    input.OnPointer(Life(), [this](PointerEventType type, Vector2 position) {
        switch (type) {
            case PointerEventType::Down: PointerDown(position); break;
            case PointerEventType::Move: PointerMove(position); break;
            case PointerEventType::Up: PointerUp(position); break;
        }
    });
}

GameObject* EventSystem::Hit(Vector2 screenPoint) {
    RaycastAll(screenPoint, hits_);
    return hits_.empty() ? nullptr : hits_.front().gameObject;
}

bool EventSystem::IsPointerOverUi(Vector2 screenPoint) { return Hit(screenPoint) != nullptr; }

void EventSystem::UpdateHover(GameObject* target) {
    data_.pointerEnter = target;
    nextHovered_.clear();
    for (GameObject* o = target; o; o = o->parent()) nextHovered_.emplace_back(o);
    const auto contains = [](const std::vector<ObjectRef<GameObject>>& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.Get() == o; });
    };
    // Compares the two ancestor chains, so moving between siblings exits one and enters the other
    // while their parent gets nothing. Exits run from the inside out, enters from the outside in.
    for (const auto& old : hovered_) {
        if (GameObject* o = old.Get(); o && !contains(nextHovered_, o))
            Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    for (auto it = nextHovered_.rbegin(); it != nextHovered_.rend(); ++it) {
        if (GameObject* o = it->Get(); o && !contains(hovered_, o))
            Send<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
    std::swap(hovered_, nextHovered_);
}

void EventSystem::PointerDown(Vector2 p) {
    if (!isActiveAndEnabled()) return;
    // A second down without an up closes the first press at its last position.
    if (pressed_) PointerUp(data_.position);
    data_.delta = {};
    data_.position = data_.pressPosition = p;
    data_.dragging = false;
    GameObject* target = Hit(p);
    UpdateHover(target);
    pressed_ = true;
    GameObject* press = FindHandler<IPointerDownHandler>(target);
    // Lets an object with just a click handler become the press target, which PointerUp needs for
    // its click test.
    if (!press) press = FindHandler<IPointerClickHandler>(target);
    data_.pointerPress = press;
    dragTarget_ = FindHandler<IDragHandler>(target);
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::PointerMove(Vector2 p) {
    if (!isActiveAndEnabled()) return;
    data_.delta = p - data_.position;
    data_.position = p;
    UpdateHover(Hit(p));
    if (!pressed_ || !dragTarget_) return;
    // Measured from the press, not the last move: with a threshold of 10, going from (0, 0) to (6,
    // 8) is enough.
    if (!data_.dragging && Vector2::Distance(p, data_.pressPosition) >= dragThreshold) {
        data_.dragging = true;
        Send<IBeginDragHandler>(dragTarget_.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // A drag taken by another object ends the press.
        if (data_.pointerPress.Get() != dragTarget_.Get()) {
            Send<IPointerUpHandler>(data_.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            // Cleared so that PointerUp sends neither a second up nor a click.
            data_.pointerPress = nullptr;
        }
    }
    if (data_.dragging) Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vector2 p) {
    if (!pressed_) return;
    // Cleared before the handlers run, so a PointerUp from one of them returns at once.
    pressed_ = false;
    data_.delta = p - data_.position;
    data_.position = p;
    GameObject* target = Hit(p);
    GameObject* press = data_.pointerPress.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The handler is looked up again from the release point, so a release over another child of
    // the pressed object still clicks.
    if (press && !data_.dragging && FindHandler<IPointerClickHandler>(target) == press) {
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging) Send<IEndDragHandler>(dragTarget_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.pointerPress = nullptr;
    dragTarget_ = nullptr;
    UpdateHover(target);
}

// Drops the press and hover state without sending up, end drag or exit events.
void EventSystem::OnDisable() {
    pressed_ = false;
    data_ = {};
    dragTarget_ = nullptr;
    hovered_.clear();
}

}  // namespace Engine::Ui
