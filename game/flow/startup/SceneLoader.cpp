/*
 * Runs additive scene loads and unloads as tasks that poll the operation the scene interface
 * returns. A load publishes progress while it polls, then either throws or activates the scene.
 */
#include "game/flow/startup/SceneLoader.h"

#include <stdexcept>

#include "platform/tasks/Awaiters.h"

namespace Veltro::Granulo {

// An operation that is already done returns without waiting a frame; failure is not checked here.
Engine::Task<void> AwaitSceneOperation(std::shared_ptr<ISceneOperation> operation, Engine::CancellationToken token) {
    while (!operation->IsDone()) co_await Engine::NextFrame(token);
}

SceneLoader::SceneLoader(std::shared_ptr<IScenes> scenes) : scenes_(std::move(scenes)) {}

Engine::Task<void> SceneLoader::Load(std::string scene) {
    const Engine::CancellationToken token = life_.Token();
    std::shared_ptr<ISceneOperation> operation = scenes_->LoadAdditive(scene);
    while (!operation->IsDone()) {
        progressChanged_.Raise(operation->Progress());
        co_await Engine::Delay(ProgressInterval, token);
    }
    // A failed operation also counts as done, so this test must come before activation.
    if (operation->Failed()) throw std::runtime_error("Scene \"" + scene + "\" failed to load");
    ActivateScene(scene);
}

Engine::Task<void> SceneLoader::Unload(std::string scene) {
    return AwaitSceneOperation(scenes_->Unload(scene), life_.Token());
}

void SceneLoader::ActivateScene(const std::string& scene) {
    scenes_->SetActive(scene);
    progressChanged_.Raise(1.0f);
}

}  // namespace Veltro::Granulo
