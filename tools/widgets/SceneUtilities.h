#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"

namespace Veltro::Tools {

// Keeps its object across scene loads.
class DontDestroyOnLoadObject : public Engine::Component {
protected:
    void Awake() override;
};

// Keeps its object across scene loads when it holds the only active T of the loaded scenes;
// otherwise removes its object.
template <class T>
class DontDestroyOnLoadObjectSingle : public Engine::Component {
protected:
    void Awake() override {
        if (CountActive() == 1) {
            Engine::SceneManager::DontDestroyOnLoad(gameObject());
        } else {
            Engine::Destroy(gameObject());
        }
    }

private:
    static std::size_t CountActive() {
        std::vector<T*> found;
        Engine::World& world = Engine::World::Require();
        auto collect = [&found](const Engine::Scene& scene) {
            for (std::size_t i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i).GetComponentsInChildren(found);
        };
        for (const auto& scene : world.Scenes()) collect(*scene);
        collect(world.KeptScene());
        std::size_t count = 0;
        for (T* t : found) count += t->isActiveAndEnabled() && !t->gameObject().destroyQueued() ? 1 : 0;
        return count;
    }
};

// Only the first UI event system survives scene loads.
class SingleEventSystem : public DontDestroyOnLoadObjectSingle<Engine::Ui::EventSystem> {};

// Warns once, then turns the engine's console log off for the rest of the run.
class LogsDisabler : public Engine::Component {
protected:
    void Awake() override;
};

// Turns its own object off when it wakes.
class DisableOnPlayMode : public Engine::Component {
protected:
    void Awake() override;
};

}  // namespace Veltro::Tools
