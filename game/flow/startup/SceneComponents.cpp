/*
 * Moves the run between scenes from components placed inside them: one swaps the entry scene for
 * the loader scene as it wakes, the other makes the game scene active when it starts.
 */
#include "game/flow/startup/SceneComponents.h"

#include <stdexcept>

#include "game/flow/startup/SceneLoader.h"
#include "game/flow/startup/StartAppCommand.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Veltro::Granulo {

namespace {

Engine::Task<void> LoadLoaderScene(std::shared_ptr<IScenes> scenes, Engine::CancellationToken token) {
    // The new scene must be in before the old one goes, as unloading ends the component whose
    // token guards this wait.
    co_await AwaitSceneOperation(scenes->LoadAdditive(InitialSplash::LoaderScene), token);
    // Unloading "Entry" ends this component; nothing waits for it.
    scenes->Unload(InitialSplash::EntryScene);
}

}  // namespace

void InitialSplash::Awake() {
    if (!scenes_) throw std::logic_error("InitialSplash woke without scenes");
    LoadLoaderScene(scenes_, Engine::CancellationToken::Of(*this)).Forget();
}

void GameSceneChecker::Start() {
    if (Engine::Scene* game = Engine::SceneManager::GetSceneByName(StartAppCommand::GameScene))
        Engine::SceneManager::SetActiveScene(*game);
}

}  // namespace Veltro::Granulo
