#pragma once
#include <cstddef>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {

class GameObject;

// Position, rotation (degrees about z) and scale of a game object relative to its
// parent. The hierarchy itself belongs to the game objects; a transform reads it.
// Derive from it for other kinds of layout (GameObject::Create<T>).
class Transform : public Object {
public:
    Transform() = default;
    ~Transform() override = default;

    GameObject& gameObject() const { return *gameObject_; }

    Transform* parent() const;
    // Moves the object under a new parent (nullptr: a root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float degrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

protected:
    // Called after the parent changed.
    virtual void OnTransformParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    void Kill() { MarkDestroyed(); }
    GameObject* gameObject_ = nullptr;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace Engine
