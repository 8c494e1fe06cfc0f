#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Orvane::Utils {

// A new component on a new object of its own, kept across scene loads. The object
// goes when the last owner of the returned pointer lets go (the container, normally);
// the pointer stays valid when the world destroys the object first (the component
// then reads as destroyed).
template <class TComponent>
std::shared_ptr<TComponent> MakeComponentOnNewObject(const std::string& objectName) {
    Engine::GameObject& object = Engine::GameObject::Create(objectName);
    Engine::SceneManager::DontDestroyOnLoad(object);
    struct Holder {
        Holder(std::shared_ptr<TComponent> c, Engine::GameObject& o) : component(std::move(c)), object(&o) {}
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder() {
            if (auto* alive = object.Get()) Engine::Destroy(*alive);
        }
        std::shared_ptr<TComponent> component;
        Engine::ObjectRef<Engine::GameObject> object;
    };
    auto holder = std::make_shared<Holder>(Engine::Share(object.AddComponent<TComponent>()), object);
    TComponent* component = holder->component.get();
    return std::shared_ptr<TComponent>(std::move(holder), component);
}

}  // namespace Orvane::Utils
