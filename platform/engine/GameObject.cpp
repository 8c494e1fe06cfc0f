/*
 * Creates scene nodes and searches their tree, while creation, activation, attaching and
 * destruction are handed to the World. An object keeps a pointer to its world, so most calls work
 * whichever world is current. Creating a root or destroying a component goes through
 * World::Require instead.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace Engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::make_unique<Transform>(), std::move(name), parent);
}

GameObject& GameObject::CreateWith(std::unique_ptr<Transform> transform, std::string name, Transform* parent) {
    // A child joins its parent's world, even when another one is current.
    World& world = parent ? *parent->gameObject().world_ : World::Require();
    return world.CreateObject(std::move(transform), std::move(name), parent);
}

GameObject::GameObject(Key, World& world, std::string name, std::unique_ptr<Transform> transform)
    : world_(&world), name_(std::move(name)), transform_(std::move(transform)) {
    // The transform must not be null, as it is linked back to its object here.
    transform_->gameObject_ = this;
}

GameObject::~GameObject() {
    // Components shared beyond their object outlive it without a dangling back pointer.
    for (auto& c : components_) c->gameObject_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to return false, even if this object's own flag is set.
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) { world_->SetObjectActive(*this, active); }

// Each round takes one name: "Panel/Button" finds the child "Panel", then "Button" below it. An
// empty path returns this object. Among siblings of the same name the first is taken, and the
// others are not tried if the rest of the path fails there.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

void GameObject::Attach(std::shared_ptr<Component> component) { world_->AttachComponent(*this, std::move(component)); }

void Destroy(GameObject& object) { object.world_->QueueDestroy(object); }

void Destroy(Component& component) { World::Require().QueueDestroy(component); }

}  // namespace Engine
