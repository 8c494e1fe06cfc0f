#pragma once
#include <memory>
#include <type_traits>

namespace Engine {

// The life of an engine object, shared with every weak handle to it.
struct ObjectLife {
    bool alive = true;
};

// Base of everything that can be destroyed while others still refer to it
// (game objects, components, scenes). Handles read null once it is destroyed.
class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life_->alive; }
    // A token that tasks, tweens and subscriptions tie themselves to.
    std::shared_ptr<const ObjectLife> Life() const { return life_; }

protected:
    // Called by the engine when the object is destroyed (before its memory goes).
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_;
};

// A weak handle to an Object: reads as null once the object is destroyed.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjectRef(const ObjectRef<U>& other) : ObjectRef(other.Get()) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const ObjectLife> life_;
};

}  // namespace Engine
