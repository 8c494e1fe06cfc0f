#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;

// A behaviour attached to a game object. Lifecycle: Awake when the object first is
// active, OnEnable/OnDisable as it turns on and off, Start once before its first
// Update (at once when it turns on during the component passes of a frame), then
// FixedUpdate, Update, LateUpdate each step; OnDestroy when destroyed (end of frame).
//
// Its game object owns it. Memory of destroyed objects is freed only once every OnDestroy of
// the batch has run, and never while a component callback runs. Engine::Share hands out an
// owner that keeps the component's memory (not its life) beyond the object: once destroyed it
// reads !IsAlive(), has no game object, and its routine calls do nothing.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Throws std::logic_error once the component's object is gone.
    GameObject& gameObject() const {
        if (!gameObject_) ThrowDetached();
        return *gameObject_;
    }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return on_; }

    template <class T>
    T* GetComponent() const;

    // Routines tied to this component: they stop when it is destroyed. A destroyed
    // component starts none (the handle is empty).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;
    template <class T>
    friend std::shared_ptr<T> Share(T& component);
    void Kill() { MarkDestroyed(); }
    [[noreturn]] static void ThrowDetached();
    std::weak_ptr<Component> owner_;
    GameObject* gameObject_ = nullptr;
    std::size_t slot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool on_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
};

// A shared owner of an attached component's memory (see Component).
template <class T>
std::shared_ptr<T> Share(T& component) {
    static_assert(std::is_base_of_v<Component, T>);
    std::shared_ptr<Component> owner = static_cast<Component&>(component).owner_.lock();
    if (!owner) Component::ThrowDetached();
    return std::shared_ptr<T>(std::move(owner), &component);
}

}  // namespace Engine
