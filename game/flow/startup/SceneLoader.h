#pragma once
#include <memory>
#include <string>

#include "game/flow/startup/Scenes.h"
#include "platform/core/Event.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace Veltro::Granulo {

// Loads additive scenes, reporting the load's progress every 0.05 s of game time.
class SceneLoader {
public:
    static constexpr double ProgressInterval = 0.05;

    using Inject = Engine::Di::Deps<IScenes>;
    explicit SceneLoader(std::shared_ptr<IScenes> scenes);

    // Progress from 0 to 1; one 1 once the scene is active.
    Engine::Event<float>& OnLoadingStageProgressChanged() { return progressChanged_; }

    // Loads the scene additively and makes it the active scene.
    Engine::Task<void> Load(std::string scene);
    Engine::Task<void> Unload(std::string scene);
    void ActivateScene(const std::string& scene);

private:
    std::shared_ptr<IScenes> scenes_;
    Engine::Event<float> progressChanged_;
    Engine::CancellationSource life_;
};

// Polls the operation on the frame update until it is done.
Engine::Task<void> AwaitSceneOperation(std::shared_ptr<ISceneOperation> operation, Engine::CancellationToken token = {});

}  // namespace Veltro::Granulo
