/*
 * Owns the scenes with their object trees and runs the component callbacks from the fixed, update
 * and late phases of the player loop. Update handles queued scene operations first, then pending
 * starts, then the updates. Three counters guard reentry: deferDepth_ holds back waking while a
 * scene or template is built, passDepth_ keeps component slots in place during a pass, and
 * callbackDepth_ keeps memory from being freed under a running callback. Destruction turns things
 * off, calls OnDestroy, detaches them, and releases them last.
 */
#include "platform/engine/World.h"

#include "platform/core/Fatal.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Engine {
namespace {

// Not owned; a world that is destroyed clears it only if it is still the current one.
World* currentWorld = nullptr;

}  // namespace

// A failing callback is logged and does not stop the frame.
template <class F>
void World::Call(F&& f) {
    // Counts nested callbacks, so ReleaseFreed can tell whether component code is on the stack.
    ++callbackDepth_;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("Unknown exception in a component callback");
    }
    --callbackDepth_;
}

World::World(PlayerLoop& loop) : routines_(loop) {
    fixed_ = loop.Add(LoopPhase::FixedUpdate, LoopOrder::Components, [this] { FixedPass(); });
    update_ = loop.Add(LoopPhase::Update, LoopOrder::Components, [this] { UpdatePass(); });
    late_ = loop.Add(LoopPhase::LateUpdate, LoopOrder::Components, [this] { LatePass(); });
}

World::~World() {
    // Runs before the current pointer is reset, so OnDestroy callbacks can still reach this world
    // through Current.
    Clear();
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }

World& World::Require() {
    if (!currentWorld) throw std::logic_error("No engine world is running");
    return *currentWorld;
}

void World::SetCurrent(World* world) { currentWorld = world; }

// ---- passes ----

// Components that were on before the pass began; those turned on during it wait for the next.
template <class F>
void World::ForEachOn(bool startedOnly, F&& f) {
    // While this is above zero, DestroyPending does not close gaps in components_, so the index
    // below stays right, and Refresh calls Start directly instead of queueing it.
    ++passDepth_;
    // Components attached during the pass go to the end, beyond this count.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Tested just before each call, because an earlier callback may have turned this component
        // off or emptied its slot.
        if (c && c->on_ && (c->started_ || !startedOnly)) Call([&] { f(*c); });
    }
    --passDepth_;
}

void World::FixedPass() {
    // Starts are run here as well as in Update, so Start comes before the first FixedUpdate
    // whichever phase is reached first.
    RunPendingStarts();
    ForEachOn(true, [](Component& c) { c.FixedUpdate(); });
}

void World::UpdatePass() {
    // Loads come before the starts, so components of a scene loaded here get Start and their first
    // Update in this same frame.
    ProcessSceneOperations();
    RunPendingStarts();
    ForEachOn(true, [](Component& c) { c.Update(); });
}

void World::LatePass() {
    ForEachOn(true, [](Component& c) { c.LateUpdate(); });
}

void World::RunPendingStarts() {
    // The size is read again each time: a Start may create components, and those join the end of
    // this list and start in the same loop.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c) continue;
        // Cleared even when the component is off now, so that turning it on later queues it again.
        c->startQueued_ = false;
        if (c->on_ && !c->started_) CallStart(*c);
    }
    pendingStart_.clear();
}

void World::CallStart(Component& c) {
    if (c.started_) return;
    // Set before the call, so a Start that turns its component off and on again does not run
    // twice.
    c.started_ = true;
    c.startQueued_ = false;
    Call([&] { c.Start(); });
}


void World::BroadcastPause(bool paused) {
    // Includes components that are on but have not had their Start yet.
    ForEachOn(false, [&](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    ForEachOn(false, [&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::BroadcastQuit() {
    ForEachOn(false, [](Component& c) { c.OnApplicationQuit(); });
}

// ---- lifecycle ----

void World::Refresh(GameObject& object) {
    // During a build only the object is noted; FlushDeferred wakes it after the post-build step.
    if (deferDepth_ > 0) {
        deferred_.emplace_back(&object);
        return;
    }
    if (!object.activeInHierarchy() || object.destroyQueued_) return;
    // Indexes with a fresh size, since an Awake may add components or children. An object's own
    // components wake before those of its children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) Refresh(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) Refresh(*object.children_[i]);
}

void World::Refresh(Component& c) {
    GameObject& object = *c.gameObject_;
    if (deferDepth_ > 0) {
        // Notes the whole object, perhaps several times; repeats do no harm because awoken_ and
        // on_ stop a second Awake or OnEnable.
        deferred_.emplace_back(&object);
        return;
    }
    if (!object.activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set first, so that a Refresh reached from inside Awake does not call it again.
        c.awoken_ = true;
        Call([&] { c.Awake(); });
        // Awake may have destroyed the component or switched its object off, in which case
        // OnEnable must not follow.
        if (!c.IsAlive() || !object.activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.on_) {
        c.on_ = true;
        Call([&] { c.OnEnable(); });
        // OnEnable may have turned it off again, and a component started once is not started a
        // second time.
        if (!c.on_ || c.started_) return;
        // A component attached in another's Update gets Awake, OnEnable and Start inside that
        // call. Its LateUpdate can follow in the same frame, while its first Update waits for the
        // next.
        if (passDepth_ > 0) {
            CallStart(c);
        } else if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.emplace_back(&c);
        }
    }
}

void World::TurnOff(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) TurnOff(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) TurnOff(*object.children_[i]);
}

void World::TurnOff(Component& c) {
    // Only a component that is on gets OnDisable, so each OnDisable answers an earlier OnEnable.
    if (!c.on_) return;
    c.on_ = false;
    Call([&] { c.OnDisable(); });
}

void World::FlushDeferred() {
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // An Awake run here may instantiate a template, whose own flush walks this list from the
        // start and clears it; the size test then ends this loop.
        if (GameObject* o = deferred_[i].Get()) Refresh(*o);
    }
    deferred_.clear();
}

// ---- objects ----

Scene* World::SceneForNewRoot() {
    // The innermost scene being built comes before the active one, so a builder's roots land in
    // its own scene even when one builder loads another scene.
    if (!building_.empty()) return building_.back();
    if (Scene* s = active_.Get()) return s;
    throw std::logic_error("No scene is loaded to hold a new object");
}

GameObject& World::CreateObject(std::unique_ptr<Transform> transform, std::string name, Transform* parent) {
    if (!transform) throw std::invalid_argument("A game object needs a transform");
    if (parent && !parent->gameObject().IsAlive()) {
        throw std::logic_error("Can not create \"" + name + "\" under the destroyed \"" + parent->gameObject().name_ + "\"");
    }
    Scene* scene = parent ? parent->gameObject().scene_ : SceneForNewRoot();
    auto object = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name), std::move(transform));
    GameObject& ref = *object;
    ref.scene_ = scene;
    if (parent) {
        ref.parent_ = &parent->gameObject();
        // A child made under an object already on its way out shares its fate; a later
        // QueueDestroy on the child then has nothing to do.
        ref.destroyQueued_ = ref.parent_->destroyQueued_;
        ref.parent_->children_.push_back(std::move(object));
    } else {
        scene->roots_.push_back(std::move(object));
    }
    return ref;
}

void World::AttachComponent(GameObject& object, std::shared_ptr<Component> component) {
    if (!object.IsAlive()) throw std::logic_error("Can not add a component to the destroyed \"" + object.name_ + "\"");
    Component& c = *component;
    c.gameObject_ = &object;
    c.owner_ = component;
    // The slot is the component's place in components_, which lets Forget empty it without a
    // search.
    c.slot_ = components_.size();
    components_.push_back(&c);
    object.components_.push_back(std::move(component));
    // Comes last because Awake may run right here and needs the links above.
    Refresh(c);
}

void World::SetObjectActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active || !object.IsAlive()) return;
    // Compares the effective state before and after: under an inactive parent both are false, so
    // only the object's own flag changes and no callback runs.
    const bool was = object.activeInHierarchy();
    object.activeSelf_ = active;
    const bool now = object.activeInHierarchy();
    if (now && !was) Refresh(object);
    if (was && !now) TurnOff(object);
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled || !c.IsAlive()) return;
    c.enabled_ = enabled;
    if (enabled) {
        Refresh(c);
    } else {
        TurnOff(c);
    }
}

// Takes ownership out of the list that holds the object and returns null when it is not there. The
// object's parent_ and scene_ are left as they were.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::SetSceneRecursive(GameObject& object, Scene* scene) {
    object.scene_ = scene;
    for (auto& child : object.children_) SetSceneRecursive(*child, scene);
}

void World::Reparent(GameObject& object, GameObject* parent) {
    if (!object.IsAlive() || (parent && !parent->IsAlive())) return;  // a destroyed tree waits to be freed
    // Walks up from the new parent; meeting the object there would make its subtree own itself.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == &object) throw std::invalid_argument("Can not parent \"" + object.name_ + "\" to itself or its child");
    }
    if (object.parent_ == parent) return;
    const bool was = object.activeInHierarchy();
    Scene* scene = parent ? parent->scene_ : object.scene_;
    // Must come before parent_ changes, because Detach uses it to choose the list to search.
    auto owned = Detach(object);
    object.parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    SetSceneRecursive(object, scene);
    // Callbacks run only after the links and scenes of the whole subtree agree, since they may
    // look at or change the tree.
    const bool now = object.activeInHierarchy();
    if (now && !was) Refresh(object);
    if (was && !now) TurnOff(object);
}

void World::MarkGoing(GameObject& object) {
    object.destroyQueued_ = true;
    for (std::size_t i = 0; i < object.childCount(); ++i) MarkGoing(object.GetChild(i));
}

void World::QueueDestroy(GameObject& object) {
    // Also covers a child of an object already queued, as MarkGoing marked the entire subtree.
    if (object.destroyQueued_) return;
    MarkGoing(object);
    destroyObjects_.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(&component);
}

void World::DestroyPending() {
    do {
        while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
            // The batch is copied out and both queues are emptied before DestroyNow, whose
            // callbacks may queue more; the loop picks those up.
            std::vector<Component*> components;
            for (const auto& ref : destroyComponents_) {
                if (Component* c = ref.Get()) components.push_back(c);
            }
            destroyComponents_.clear();
            std::vector<GameObject*> objects;
            for (const auto& ref : destroyObjects_) {
                if (GameObject* o = ref.Get()) objects.push_back(o);
            }
            destroyObjects_.clear();
            DestroyNow(std::move(objects), std::move(components));
        }
        // Destructors of what is freed may queue more.
    } while (ReleaseFreed());
    // Closes the gaps left by Forget, but not during a pass, which walks these slots by index.
    // Slots A, empty, C become A, C, and the slot of C changes from 2 to 1.
    if (freeSlots_ > 0 && passDepth_ == 0) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (Component* c = components_[i]) {
                c->slot_ = out;
                components_[out++] = c;
            }
        }
        components_.resize(out);
        freeSlots_ = 0;
    }
}

void World::DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components) {
    // Nothing below is freed before the last pass, so every pointer here stays valid
    // whatever the callbacks do.
    for (GameObject* o : objects) {
        // Everything in the batch is turned off before the first OnDestroy. An inactive object is
        // skipped.
        if (o->IsAlive() && o->activeInHierarchy()) TurnOff(*o);
    }
    for (Component* c : components) TurnOff(*c);

    // Components and children added by these callbacks are met by the next round.
    for (bool met = true; met;) {
        met = false;
        // Forget stands before the || so that it runs for each object even when met is already
        // true. The loop ends after a round that finds nothing alive.
        for (GameObject* o : objects) met = Forget(*o) > 0 || met;
        for (Component* c : components) met = Forget(*c) || met;
    }

    // Components destroyed singly are taken out of their objects first, so an object that stays no
    // longer lists them.
    for (Component* c : components) Free(*c);
    // Each subtree once, from its topmost object in the batch, in the order given.
    const std::less<const GameObject*> order;
    std::vector<const GameObject*> batch(objects.begin(), objects.end());
    // Sorted only for the binary search; std::less gives a total order even for unrelated
    // pointers. The objects vector keeps the given order.
    std::sort(batch.begin(), batch.end(), order);
    const auto inBatch = [&](const GameObject* o) { return std::binary_search(batch.begin(), batch.end(), o, order); };
    for (GameObject* o : objects) {
        bool nested = false;
        // With a parent and its grandchild both in the batch, only the parent is detached, and the
        // grandchild goes along inside it.
        for (const GameObject* p = o->parent_; p && !nested; p = p->parent_) nested = inBatch(p);
        if (nested) continue;
        if (auto owned = Detach(*o)) freedObjects_.push_back(std::move(owned));  // null for a duplicate
    }
}

// Returns how many components and objects it ended now. An object with two components and one bare
// child gives 4 the first time and 0 on a repeat, which is how DestroyNow knows it is finished.
std::size_t World::Forget(GameObject& object) {
    std::size_t met = 0;
    for (std::size_t i = 0; i < object.components_.size(); ++i) met += Forget(*object.components_[i]) ? 1 : 0;
    for (std::size_t i = 0; i < object.children_.size(); ++i) met += Forget(*object.children_[i]);
    // The object is ended after its components and children, so their OnDestroy still finds it
    // alive.
    if (object.IsAlive()) {
        object.transform_->Kill();
        object.Kill();
        ++met;
    }
    return met;
}

bool World::Forget(Component& c) {
    if (!c.IsAlive()) return false;
    TurnOff(c);  // one added during the passes above is still on
    // A component that never woke gets no OnDestroy.
    if (c.awoken_) Call([&] { c.OnDestroy(); });
    c.Kill();
    // The slot is emptied rather than erased, because a pass may be walking the list and other
    // components' slot numbers must hold.
    components_[c.slot_] = nullptr;
    ++freeSlots_;
    return true;
}

void World::Free(Component& c) {
    GameObject* object = c.gameObject_;
    // Null when the component was already freed, as for a duplicate in the batch.
    if (!object) return;
    auto& list = object->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Ownership moves to the freed list, so the memory outlasts any callback still using it.
        freedComponents_.push_back(std::move(*it));
        list.erase(it);
    }
    c.gameObject_ = nullptr;
}

bool World::ReleaseFreed() {
    // The component whose callback is running may be among those to free, so the lists wait for a
    // later call.
    if (callbackDepth_ > 0) return false;
    if (freedObjects_.empty() && freedComponents_.empty() && freedScenes_.empty()) return false;
    // The lists are moved to locals because destructors may add to the members while these are
    // being emptied.
    auto components = std::move(freedComponents_);
    auto objects = std::move(freedObjects_);
    auto scenes = std::move(freedScenes_);
    freedComponents_.clear();
    freedObjects_.clear();
    freedScenes_.clear();
    components.clear();
    objects.clear();
    scenes.clear();
    // Tells DestroyPending to look again for work queued by those destructors.
    return true;
}

// Emptied slots are not counted: ten slots with three empty make 7.
std::size_t World::ComponentCount() const { return components_.size() - freeSlots_; }

// ---- scenes ----

void World::RegisterScene(std::string name, SceneBuilder builder) {
    if (!builder) throw std::invalid_argument("Scene \"" + name + "\" needs a builder");
    // A later builder under the same name replaces the earlier one.
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool World::IsSceneRegistered(const std::string& name) const { return sceneBuilders_.contains(name); }

std::shared_ptr<SceneOperation> World::QueueLoad(const std::string& name, LoadSceneMode mode,
                                                 ScenePostBuild postBuild) {
    // An unknown name fails at the call, not later when the queue is processed.
    if (!IsSceneRegistered(name)) throw std::invalid_argument("Scene \"" + name + "\" is not registered");
    Operation op;
    op.name = name;
    op.mode = mode;
    op.postBuild = std::move(postBuild);
    op.result = std::make_shared<SceneOperation>();
    // Copied before the operation is moved into the queue, which would leave op.result null.
    auto result = op.result;
    operations_.push_back(std::move(op));
    return result;
}

std::shared_ptr<SceneOperation> World::QueueUnload(Scene& scene) {
    const bool known = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!known || !scene.loaded_) throw std::invalid_argument("Scene \"" + scene.name_ + "\" is not loaded");
    Operation op;
    op.unload = true;
    op.name = scene.name_;
    // Held as a reference that can go null, since the scene may be destroyed before its turn
    // comes.
    op.scene = &scene;
    op.result = std::make_shared<SceneOperation>();
    auto result = op.result;
    operations_.push_back(std::move(op));
    return result;
}

void World::ProcessSceneOperations() {
    if (operations_.empty()) return;
    // Operations queued by the callbacks below run next frame.
    runningOperations_.swap(operations_);
    for (auto& op : runningOperations_) {
        if (op.unload) {
            // An earlier Single load may have removed the scene already; the unload then simply
            // completes.
            if (Scene* s = op.scene.Get()) DestroyScene(*s);
            op.result->Complete(nullptr, false);
            continue;
        }
        Scene* loaded = nullptr;
        try {
            loaded = &LoadNow(op.name, op.mode, op.postBuild);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        // A load that threw leaves loaded null, which marks the operation as failed, and the next
        // operations still run.
        op.result->Complete(loaded, loaded == nullptr);
    }
    runningOperations_.clear();
}

Scene& World::LoadNow(const std::string& name, LoadSceneMode mode, const ScenePostBuild& postBuild) {
    auto builder = sceneBuilders_.find(name);
    if (builder == sceneBuilders_.end()) throw std::invalid_argument("Scene \"" + name + "\" is not registered");
    if (mode == LoadSceneMode::Single) {
        // Repeats because callbacks of the dying scenes may create new ones. The kept scene is not
        // in this list and survives.
        while (!scenes_.empty()) {
            std::vector<Scene*> all;
            for (auto& s : scenes_) all.push_back(s.get());
            DestroyScenes(all);
        }
    }
    // Listed while loaded_ is still false, so SetActiveScene and QueueUnload refuse it until the
    // build has succeeded.
    scenes_.push_back(std::make_unique<Scene>(Scene::Key{}, name));
    Scene& scene = *scenes_.back();
    building_.push_back(&scene);
    ++deferDepth_;
    try {
        builder->second(scene);
        if (postBuild) postBuild(scene);
    } catch (const std::exception& e) {
        // The build state is unwound before the scene is destroyed, so objects created by its
        // callbacks are not placed in the failed scene.
        building_.pop_back();
        --deferDepth_;
        const std::string message = "Scene \"" + name + "\" failed to build: " + e.what();
        // The error is thrown anew with the scene's name, so a fatal one has to be recognized here
        // to keep its type.
        const bool fatal = dynamic_cast<const FatalError*>(&e) != nullptr;
        DestroyScene(scene);
        if (deferDepth_ == 0) FlushDeferred();
        if (fatal) throw FatalError(message);
        throw std::runtime_error(message);
    }
    building_.pop_back();
    --deferDepth_;
    scene.loaded_ = true;
    // The scene is loaded and an active one exists before anything wakes, so Awake can rely on
    // both.
    if (!active_) ChangeActive(&scene);
    // In a nested build the depth goes from 2 to 1 and nothing wakes yet; the outermost build
    // wakes it all. Otherwise sceneLoaded handlers find the components awake.
    if (deferDepth_ == 0) FlushDeferred();
    sceneLoaded_.Invoke(scene, mode);
    return scene;
}

Scene& World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(Scene::Key{}, name));
    Scene& scene = *scenes_.back();
    // Nothing is built, so the scene counts as loaded at once and sceneLoaded is not raised.
    scene.loaded_ = true;
    if (!active_) ChangeActive(&scene);
    return scene;
}

void World::ChangeActive(Scene* scene) {
    Scene* previous = active_.Get();
    if (previous == scene) return;
    // Assigned before the event, so handlers that ask for the active scene get the new one.
    active_ = scene;
    activeSceneChanged_.Invoke(previous, scene);
}

bool World::SetActiveScene(Scene& scene) {
    const bool known = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // The kept scene is not in scenes_, so it can not be made active.
    if (!known || !scene.loaded_) return false;
    ChangeActive(&scene);
    return true;
}

Scene& World::KeptScene() {
    if (!kept_) {
        kept_ = std::make_unique<Scene>(Scene::Key{}, "DontDestroyOnLoad");
        kept_->loaded_ = true;
    }
    return *kept_;
}

void World::KeepAcrossScenes(GameObject& object) {
    if (!object.IsAlive() || object.destroyQueued_) return;
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    Scene& kept = KeptScene();
    if (root->scene_ == &kept) return;
    // The whole tree moves from one root list to another, so its active state does not change and
    // no callback is due.
    auto owned = Detach(*root);
    if (!owned) return;
    kept.roots_.push_back(std::move(owned));
    SetSceneRecursive(*root, &kept);
}

void World::DestroyScenes(const std::vector<Scene*>& scenes) {
    const auto dying = [&](const Scene* s) { return std::find(scenes.begin(), scenes.end(), s) != scenes.end(); };
    // All are unmarked before the active scene changes, so handlers can not pick one that is about
    // to go.
    for (Scene* s : scenes) s->loaded_ = false;
    if (dying(active_.Get())) {
        // The first loaded scene in list order that stays takes over, or null when none is left.
        // This happens before any OnDestroy, so roots created there go to the new active scene.
        Scene* next = nullptr;
        for (auto& s : scenes_) {
            if (!dying(s.get()) && s->loaded_) {
                next = s.get();
                break;
            }
        }
        ChangeActive(next);
    }
    // The roots of every scene together; then those their callbacks made.
    for (;;) {
        // Collected again each round, as callbacks may add roots to a dying scene; DestroyNow
        // detaches the ones given.
        std::vector<GameObject*> roots;
        for (Scene* s : scenes) {
            for (auto& r : s->roots_) roots.push_back(r.get());
        }
        if (roots.empty()) break;
        // Their callbacks see them going, as with a queued destroy.
        for (GameObject* r : roots) MarkGoing(*r);
        DestroyNow(std::move(roots), {});
    }
    for (Scene* s : scenes) {
        // The kept scene lives outside scenes_ and goes without a sceneUnloaded event.
        if (s == kept_.get()) {
            kept_->Kill();
            freedScenes_.push_back(std::move(kept_));
            continue;
        }
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == s; });
        // A callback may have removed this scene already.
        if (it == scenes_.end()) continue;
        auto owned = std::move(*it);
        scenes_.erase(it);
        // Handlers get a scene that is still alive but no longer listed; it is ended only
        // afterwards.
        sceneUnloaded_.Invoke(*owned);
        owned->Kill();
        freedScenes_.push_back(std::move(owned));
    }
}

void World::Clear() {
    // Everything is going anyway, so queued destroys, starts and scene operations are dropped.
    destroyObjects_.clear();
    destroyComponents_.clear();
    pendingStart_.clear();
    operations_.clear();
    // Every scene in one go, so no OnDestroy meets a component of another scene freed.
    while (!scenes_.empty() || kept_) {
        std::vector<Scene*> all;
        // The newest scene goes first and the kept one last. The loop repeats if callbacks create
        // further scenes.
        for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) all.push_back(it->get());
        if (kept_) all.push_back(kept_.get());
        DestroyScenes(all);
    }
    // Frees what the rounds above detached and handles destroys queued by their callbacks.
    DestroyPending();
}

// ---- templates ----

void World::RegisterTemplate(std::string path, TemplateBuilder builder) {
    if (!builder) throw std::invalid_argument("Template \"" + path + "\" needs a builder");
    templates_[std::move(path)] = std::move(builder);
}

bool World::IsTemplateRegistered(const std::string& path) const { return templates_.contains(path); }

GameObject& World::Instantiate(const std::string& path, Transform* parent, const TemplatePostBuild& postBuild) {
    auto it = templates_.find(path);
    if (it == templates_.end()) throw std::invalid_argument("Template \"" + path + "\" is not registered");
    // Holds back Awake until the tree is complete and postBuild has run on it.
    ++deferDepth_;
    GameObject* root = nullptr;
    try {
        root = &it->second(parent);
        if (postBuild) postBuild(*root);
    } catch (...) {
        --deferDepth_;
        // Root is set only if the builder returned, so this covers a failing postBuild. The
        // destroy mark makes the flush below pass over the tree.
        if (root) QueueDestroy(*root);
        if (deferDepth_ == 0) FlushDeferred();
        throw;
    }
    --deferDepth_;
    // A template made inside another build stays asleep until the outermost build ends.
    if (deferDepth_ == 0) FlushDeferred();
    return *root;
}

}  // namespace Engine
