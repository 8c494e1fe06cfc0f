#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Event.h"

namespace Engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Builds the objects of a scene.
using SceneBuilder = std::function<void(Scene&)>;
// Runs on a freshly built scene before its components wake (injection).
using ScenePostBuild = std::function<void(Scene&)>;

// A scene load or unload in progress; it completes at the start of the next Update.
class SceneOperation {
public:
    bool IsDone() const { return done_; }
    // 0 while waiting, 1 when done.
    float progress() const { return progress_; }
    // True when the scene builder threw (the error is logged).
    bool Failed() const { return failed_; }
    // The loaded scene, once done (null for an unload or a failed load).
    Scene* scene() const { return scene_.Get(); }
    // Called when done; at once when it is done already.
    void OnCompleted(std::function<void()> callback);

    // Used by the engine.
    void Complete(Scene* scene, bool failed);

private:
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0.0f;
    ObjectRef<Scene> scene_;
    std::vector<std::function<void()>> callbacks_;
};

// Scenes of the running world, by registered name.
class SceneManager {
public:
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);

    // Throws std::invalid_argument for a name never registered.
    static std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive,
                                                          ScenePostBuild postBuild = {});
    // Loads at once.
    static Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Throws std::invalid_argument when no scene of that name is loaded.
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    // An empty loaded scene (active when none is).
    static Scene& CreateScene(const std::string& name);

    static Scene* GetActiveScene();
    // False when the scene is not loaded.
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene& GetSceneAt(int index);

    // Moves the object's root into the scene kept across loads.
    static void DontDestroyOnLoad(GameObject& object);

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
    static Event<Scene*, Scene*>& activeSceneChanged();
};

}  // namespace Engine
