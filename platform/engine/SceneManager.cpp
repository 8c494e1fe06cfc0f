/*
 * Gives static access to the scenes of the current World and implements the operation object that
 * reports a queued load or unload. Calls that need a world go through World::Require and throw
 * std::logic_error without one, while the active scene, lookup by name and scene count answer null
 * or 0 instead. An operation completes once: it stores its result first and then runs the
 * callbacks collected so far.
 */
#include "platform/engine/SceneManager.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace Engine {

void SceneOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done_) {
        callback();
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void SceneOperation::Complete(Scene* scene, bool failed) {
    // A second completion changes nothing and runs no callback again.
    if (done_) return;
    done_ = true;
    failed_ = failed;
    progress_ = 1.0f;
    scene_ = scene;
    // All results are set by now, so a callback sees the operation as done, and one it adds runs
    // at once instead of joining this list. Moving the list out also releases what the callbacks
    // captured when this call ends.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) cb();
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    World::Require().RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return World::Require().IsSceneRegistered(name); }

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode,
                                                             ScenePostBuild postBuild) {
    return World::Require().QueueLoad(name, mode, std::move(postBuild));
}

// Builds inside the call, so a failed build is thrown to the caller, while LoadSceneAsync reports
// it through the operation.
Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return World::Require().LoadNow(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    // The same error covers a scene that is still being built, as the lookup skips scenes not
    // marked loaded.
    if (!scene) throw std::invalid_argument("Scene \"" + name + "\" is not loaded");
    return UnloadSceneAsync(*scene);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    return World::Require().QueueUnload(scene);
}

Scene& SceneManager::CreateScene(const std::string& name) { return World::Require().CreateScene(name); }

Scene* SceneManager::GetActiveScene() {
    World* w = World::Current();
    return w ? w->ActiveScene() : nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) { return World::Require().SetActiveScene(scene); }

Scene* SceneManager::GetSceneByName(const std::string& name) {
    World* w = World::Current();
    if (!w) return nullptr;
    for (const auto& s : w->Scenes()) {
        // The first match in list order wins when several loaded scenes share the name.
        if (s->isLoaded() && s->name() == name) return s.get();
    }
    return nullptr;
}

int SceneManager::sceneCount() {
    World* w = World::Current();
    return w ? static_cast<int>(w->Scenes().size()) : 0;
}

Scene& SceneManager::GetSceneAt(int index) {
    const auto& scenes = World::Require().Scenes();
    // The sign is tested before the cast, as -1 would turn into a huge unsigned index. With two
    // scenes, 0 and 1 are valid and 2 throws.
    if (index < 0 || index >= static_cast<int>(scenes.size())) throw std::out_of_range("Scene index out of range");
    return *scenes[static_cast<std::size_t>(index)];
}

void SceneManager::DontDestroyOnLoad(GameObject& object) { World::Require().KeepAcrossScenes(object); }

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return World::Require().sceneLoaded(); }
Event<Scene&>& SceneManager::sceneUnloaded() { return World::Require().sceneUnloaded(); }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return World::Require().activeSceneChanged(); }

}  // namespace Engine
