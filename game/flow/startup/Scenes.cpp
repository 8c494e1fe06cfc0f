/*
 * Puts the engine's scene manager behind the flow's scene interface. Loads and unloads come back
 * wrapped in an adapter that the caller polls, and loads also carry a hook that injects the new
 * scene's objects.
 */
#include "game/flow/startup/Scenes.h"

#include "framework/core/Injection.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Veltro::Granulo {

namespace {

class EngineSceneOperation final : public ISceneOperation {
public:
    explicit EngineSceneOperation(std::shared_ptr<Engine::SceneOperation> operation)
        : operation_(std::move(operation)) {}

    bool IsDone() const override { return operation_->IsDone(); }
    float Progress() const override { return operation_->progress(); }
    bool Failed() const override { return operation_->Failed(); }

private:
    std::shared_ptr<Engine::SceneOperation> operation_;
};

}  // namespace

ProjectScenes::ProjectScenes(Engine::Di::Container& container) : container_(&container) {}

std::shared_ptr<ISceneOperation> ProjectScenes::LoadAdditive(const std::string& name) {
    // Captures the container reference rather than this, so the hook does not depend on this
    // object's lifetime; with the container gone the scene loads without injection.
    auto inject = [container = container_](Engine::Scene& scene) {
        if (Engine::Di::Container* c = container.Get()) Orvane::Core::InjectScene(*c, scene);
    };
    return std::make_shared<EngineSceneOperation>(
        Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Additive, inject));
}

std::shared_ptr<ISceneOperation> ProjectScenes::Unload(const std::string& name) {
    return std::make_shared<EngineSceneOperation>(Engine::SceneManager::UnloadSceneAsync(name));
}

bool ProjectScenes::SetActive(const std::string& name) {
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName(name);
    // The lookup can give a null pointer, so it is tested before it is dereferenced.
    return scene && Engine::SceneManager::SetActiveScene(*scene);
}

}  // namespace Veltro::Granulo
