#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/PlayerLoop.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

// The objects of the running game: scenes, their game objects and components, the
// pending destructions, scene and template registries, and the routine runner.
// Component passes hook into the player loop at LoopOrder::Components.
//
// Destruction runs in a fixed order over everything destroyed together (a frame's pending
// objects, a scene, every scene on Clear): OnDisable of all, then OnDestroy of all (each
// reads dead right after its own), then the memory. Memory is never freed while a component
// callback runs: what a callback destroys at once (a scene load) is freed at the end of
// the frame.
class World {
public:
    explicit World(PlayerLoop& loop);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running App (set by the App).
    static World* Current();
    // Current(), or throws std::logic_error when none runs.
    static World& Require();
    static void SetCurrent(World* world);

    RoutineRunner& Routines() { return routines_; }

    // End of frame: destroys what was marked for destruction.
    void DestroyPending();
    // Destroys every scene and object (OnDisable, OnDestroy).
    void Clear();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsSceneRegistered(const std::string& name) const;
    std::shared_ptr<SceneOperation> QueueLoad(const std::string& name, LoadSceneMode mode, ScenePostBuild postBuild);
    std::shared_ptr<SceneOperation> QueueUnload(Scene& scene);
    // Builds at once; throws std::runtime_error when the builder fails (the scene is dropped).
    Scene& LoadNow(const std::string& name, LoadSceneMode mode, const ScenePostBuild& postBuild = {});
    Scene& CreateScene(const std::string& name);
    Scene* ActiveScene() const { return active_.Get(); }
    bool SetActiveScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene& KeptScene();
    void KeepAcrossScenes(GameObject& object);
    // Runs queued scene loads and unloads (start of the Update pass).
    void ProcessSceneOperations();

    Event<Scene&, LoadSceneMode>& sceneLoaded() { return sceneLoaded_; }
    Event<Scene&>& sceneUnloaded() { return sceneUnloaded_; }
    Event<Scene*, Scene*>& activeSceneChanged() { return activeSceneChanged_; }

    // Templates.
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool IsTemplateRegistered(const std::string& path) const;
    GameObject& Instantiate(const std::string& path, Transform* parent, const TemplatePostBuild& postBuild);

    // Objects (used by GameObject and Component).
    GameObject& CreateObject(std::unique_ptr<Transform> transform, std::string name, Transform* parent);
    void AttachComponent(GameObject& object, std::shared_ptr<Component> component);
    void SetObjectActive(GameObject& object, bool active);
    void SetComponentEnabled(Component& component, bool enabled);
    void Reparent(GameObject& object, GameObject* parent);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    std::size_t ComponentCount() const;

private:
    // The object and everything below it read as going (destroyQueued).
    static void MarkGoing(GameObject& object);
    void FixedPass();
    void UpdatePass();
    void LatePass();
    void RunPendingStarts();
    void CallStart(Component& c);
    // Brings components of the subtree in line with its active state.
    void Refresh(GameObject& object);
    void Refresh(Component& c);
    void TurnOff(GameObject& object);
    void TurnOff(Component& c);
    // The three passes over objects and lone components destroyed together.
    void DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components);
    // OnDestroy of every live component of the subtree; how many it met.
    std::size_t Forget(GameObject& object);
    bool Forget(Component& c);
    void Free(Component& c);
    // Frees what the passes left, unless a callback is running; false when nothing was freed.
    bool ReleaseFreed();
    void DestroyScenes(const std::vector<Scene*>& scenes);
    void DestroyScene(Scene& scene) { DestroyScenes({&scene}); }
    template <class F>
    void Call(F&& f);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void SetSceneRecursive(GameObject& object, Scene* scene);
    void FlushDeferred();
    void ChangeActive(Scene* scene);
    Scene* SceneForNewRoot();
    template <class F>
    void ForEachOn(bool startedOnly, F&& f);

    struct Operation {
        bool unload = false;
        std::string name;
        ObjectRef<Scene> scene;
        LoadSceneMode mode = LoadSceneMode::Additive;
        ScenePostBuild postBuild;
        std::shared_ptr<SceneOperation> result;
    };

    RoutineRunner routines_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    ObjectRef<Scene> active_;
    std::vector<Scene*> building_;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::vector<Operation> operations_;
    std::vector<Operation> runningOperations_;

    std::vector<Component*> components_;
    std::size_t freeSlots_ = 0;
    std::vector<ObjectRef<Component>> pendingStart_;
    std::vector<ObjectRef<GameObject>> destroyObjects_;
    std::vector<ObjectRef<Component>> destroyComponents_;
    std::vector<ObjectRef<GameObject>> deferred_;
    int deferDepth_ = 0;
    int passDepth_ = 0;
    int callbackDepth_ = 0;
    // Destroyed, waiting to be freed.
    std::vector<std::unique_ptr<GameObject>> freedObjects_;
    std::vector<std::shared_ptr<Component>> freedComponents_;
    std::vector<std::unique_ptr<Scene>> freedScenes_;

    Event<Scene&, LoadSceneMode> sceneLoaded_;
    Event<Scene&> sceneUnloaded_;
    Event<Scene*, Scene*> activeSceneChanged_;
    PlayerLoop::Handle fixed_;
    PlayerLoop::Handle update_;
    PlayerLoop::Handle late_;
};

}  // namespace Engine
