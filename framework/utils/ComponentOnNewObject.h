#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Orvane::Utils {

// A new component on a new object of its own, kept across scene loads. The object
// goes when the last owner of the returned pointer lets go (the container, normally).
template <class TComponent>
std::shared_ptr<TComponent> MakeComponentOnNewObject(const std::string& objectName) {
    Engine::GameObject& object = Engine::GameObject::Create(objectName);
    Engine::SceneManager::DontDestroyOnLoad(object);
    TComponent& component = object.AddComponent<TComponent>();
    Engine::ObjectRef<Engine::GameObject> ref(&object);
    return std::shared_ptr<TComponent>(&component, [ref](TComponent*) {
        if (auto* alive = ref.Get()) Engine::Destroy(*alive);
    });
}

}  // namespace Orvane::Utils
