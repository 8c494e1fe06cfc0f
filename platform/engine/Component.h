#pragma once
#include <cstddef>

#include "platform/core/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;

// A behaviour attached to a game object. Lifecycle: Awake when the object first is
// active, OnEnable/OnDisable as it turns on and off, Start once before its first
// Update (at once when it turns on during the component passes of a frame), then
// FixedUpdate, Update, LateUpdate each step; OnDestroy when destroyed (end of frame).
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return on_; }

    template <class T>
    T* GetComponent() const;

    // Routines tied to this component: they stop when it is destroyed.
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
    void Kill() { MarkDestroyed(); }
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    std::size_t slot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool on_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
};

}  // namespace Engine
