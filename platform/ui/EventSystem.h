#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/ui/Ui.h"

namespace Engine {
class InputSystem;
}

namespace Engine::Ui {

// The pointer as handlers see it; positions in screen pixels, bottom-left origin.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    bool dragging = false;
    ObjectRef<GameObject> pointerPress;  // the object that took the press
    ObjectRef<GameObject> pointerEnter;  // the topmost object under the pointer
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Turns one pointer's down, move and up into UI events for the handler components of the
// topmost raycast hit, searched from the hit object up its parents. Down and up go to the
// pressed handler; a click follows when the release is over the object that took the
// press and no drag began; a drag begins once the pointer leaves dragThreshold pixels.
class EventSystem : public Component {
public:
    float dragThreshold = 10.0f;

    // Feeds it from the input system's raw pointer events, whether the gameplay actions are
    // enabled or not: the UI takes presses while the game's own input is off.
    void Bind(InputSystem& input);

    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);

    bool IsPointerOverUi(Vector2 screenPoint);
    const PointerEventData& pointer() const { return data_; }

    // The first object from `start` up its parents with an enabled handler of type T.
    template <class T>
    static GameObject* FindHandler(GameObject* start);

protected:
    void OnDisable() override;

private:
    GameObject* Hit(Vector2 screenPoint);
    void UpdateHover(GameObject* target);

    PointerEventData data_;
    bool pressed_ = false;
    ObjectRef<GameObject> dragTarget_;
    std::vector<ObjectRef<GameObject>> hovered_;
    std::vector<ObjectRef<GameObject>> nextHovered_;
    std::vector<RaycastResult> hits_;
};

}  // namespace Engine::Ui
