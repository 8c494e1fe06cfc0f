#pragma once
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class Scene;
}

namespace Veltro::Tools {

// A scene's dependency set-up that waits to be started: runs `run` on its scene once.
class SceneContext : public Engine::Component {
public:
    std::function<void(Engine::Scene&)> run;

    void Run();
    bool HasRun() const { return hasRun_; }
    // The first context on the scene's roots, or null.
    static SceneContext* FindOn(const Engine::Scene& scene);

private:
    bool hasRun_ = false;
};

// Starts its scene's context when it wakes; put it first in the first scene.
class StartSceneLoader : public Engine::Component {
public:
    std::string defaultSceneToLoad = "Entry";
    Engine::ObjectRef<SceneContext> sceneContext;

protected:
    void Awake() override;
};

}  // namespace Veltro::Tools
