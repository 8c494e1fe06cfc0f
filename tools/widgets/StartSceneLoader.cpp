/*
 * Starts a scene's set-up callback through its context, at most once per context.
 */
#include "tools/widgets/StartSceneLoader.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Veltro::Tools {

void SceneContext::Run() {
    if (hasRun_) return;
    // Set before the callback, so a nested Run returns at once; an empty callback also counts as
    // run.
    hasRun_ = true;
    if (run) run(gameObject().scene());
}

SceneContext* SceneContext::FindOn(const Engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (auto* context = scene.GetRoot(i).GetComponent<SceneContext>()) return context;
    }
    return nullptr;
}

void StartSceneLoader::Awake() {
    if (SceneContext* context = sceneContext.Get()) context->Run();
}

}  // namespace Veltro::Tools
