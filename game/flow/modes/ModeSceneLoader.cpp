/*
 * Turns the scene manager's callback-style operations into awaitable tasks. Load adds the scene to
 * those already open, has its mode context inject it, and makes it active once the operation
 * completes; Unload only waits for completion.
 */
#include "game/flow/modes/ModeSceneLoader.h"

#include <stdexcept>

#include "game/flow/modes/ModeContext.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Veltro::Modes {

namespace {

Engine::Task<void> Completion(std::shared_ptr<Engine::SceneOperation> operation) {
    Engine::TaskCompletionSource<> done;
    // The callback holds its own copy of the completion source, which outlives this function and
    // finishes the task returned below.
    operation->OnCompleted([done]() mutable { done.TrySetResult(); });
    return done.Task();
}

Engine::Task<void> LoadAndActivate(std::shared_ptr<Engine::SceneOperation> operation, std::string sceneName) {
    co_await Completion(operation);
    Engine::Scene* scene = operation->scene();
    // Completion ends the same way whether or not the load worked, so the outcome has to be
    // checked here before the scene is used.
    if (operation->Failed() || !scene) throw std::runtime_error("Scene " + sceneName + " failed to load");
    Engine::SceneManager::SetActiveScene(*scene);
}

}  // namespace

ModeSceneLoader::ModeSceneLoader(Engine::Di::Container& projectContainer) : project_(&projectContainer) {}

Engine::Task<void> ModeSceneLoader::Load(std::string sceneName) {
    // Captures the container reference instead of this, so the callback does not need the loader
    // to exist. If the container is gone, the scene is not injected.
    auto injectModeScene = [project = project_](Engine::Scene& scene) {
        if (Engine::Di::Container* c = project.Get())
            ModeSceneContext::RunOn(*c->Resolve<ModeContextHolderProvider>(), scene);
    };
    return LoadAndActivate(
        Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive, injectModeScene),
        sceneName);
}

Engine::Task<void> ModeSceneLoader::Unload(std::string sceneName) {
    return Completion(Engine::SceneManager::UnloadSceneAsync(sceneName));
}

}  // namespace Veltro::Modes
