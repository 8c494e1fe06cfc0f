#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Scene;
class World;

// A named node of a scene: active flag, transform, children and components.
class GameObject final : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    // Creates an object under parent, or as a root of the scene being built / the
    // active scene. Its components get Awake and OnEnable as they are added.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The same with a derived transform, e.g. GameObject::Create<RectTransform>("Panel").
    template <class TTransform>
    static GameObject& Create(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateWith(std::make_unique<TTransform>(), std::move(name), parent);
    }
    static GameObject& CreateWith(std::unique_ptr<Transform> transform, std::string name, Transform* parent);

    GameObject(Key, World& world, std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    template <class TTransform>
    TTransform* GetTransform() const {
        return dynamic_cast<TTransform*>(transform_.get());
    }
    Scene& scene() const { return *scene_; }
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& GetChild(std::size_t index) const { return *children_.at(index); }
    // A descendant by path of names, "Panel/Button"; nullptr when none.
    GameObject* Find(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents(out);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }

    // True once Destroy was called on it or an ancestor.
    bool destroyQueued() const { return destroyQueued_; }

private:
    friend class World;
    void Kill() { MarkDestroyed(); }
    friend class Transform;
    friend void Destroy(GameObject& object);
    void Attach(std::shared_ptr<Component> component);

    World* world_;
    std::string name_;
    std::unique_ptr<Transform> transform_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;  // shared only through Engine::Share
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
};

// Destroys an object (with its children and components) or one component at the end
// of the frame. Handles to it read null from then on.
void Destroy(GameObject& object);
void Destroy(Component& component);

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace Engine
