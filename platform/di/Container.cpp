/*
 * Stores bindings, creates objects from them and runs the kernel callbacks over a tree of
 * containers. A lookup climbs through the ancestors in Find, and Get then makes or reuses the
 * object in the container that owns the binding. Initialize collects the kernel roles into lists,
 * and Tick, LateTick and Dispose work from those lists, so a role bound afterwards is not run.
 */
#include "platform/di/Container.h"

#include <exception>

#include "platform/core/Log.h"

namespace Engine::Di {
namespace {

// Marks a binding as being created for the length of a scope.
class CreationScope {
public:
    CreationScope(std::vector<const detail::Binding*>& stack, detail::Binding& binding)
        : stack_(stack), binding_(binding) {
        binding_.creating = true;
        stack_.push_back(&binding_);
    }
    // Also runs when the creation throws, so the binding can be tried again without a false report
    // of a cycle.
    ~CreationScope() {
        binding_.creating = false;
        stack_.pop_back();
    }
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

private:
    std::vector<const detail::Binding*>& stack_;
    detail::Binding& binding_;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A copy of a list for one walk over it (a call may change the list or end the
// container, the walk keeps its copy). The copy's storage is the container's spare,
// taken for the walk and given back after it while the container lives, so walks
// frame after frame allocate nothing.
template <class T>
class WalkCopy {
public:
    // Moving out of spare leaves it null, so a nested walk over the same list allocates a copy of
    // its own.
    WalkCopy(std::shared_ptr<std::vector<T>>& spare, const std::vector<T>& list, const ObjectLife& life)
        : spare_(spare), life_(life), copy_(std::move(spare)) {
        if (!copy_) copy_ = std::make_shared<std::vector<T>>();
        copy_->assign(list.begin(), list.end());
    }
    ~WalkCopy() {
        // Clearing keeps the capacity but lets go of the items. It must come before the alive
        // check, because releasing an item may end the container, and spare_ refers to a member of
        // it.
        copy_->clear();
        if (life_.alive && !spare_) spare_ = std::move(copy_);
    }
    WalkCopy(const WalkCopy&) = delete;
    WalkCopy& operator=(const WalkCopy&) = delete;

    const std::vector<T>& Items() const { return *copy_; }

private:
    std::shared_ptr<std::vector<T>>& spare_;
    const ObjectLife& life_;
    std::shared_ptr<std::vector<T>> copy_;
};

// Calls each item, logging failures; stops when the container is gone.
template <class Item, class Call>
void RunLogged(const std::vector<std::shared_ptr<Item>>& items, const ObjectLife& life, Call call) {
    for (const auto& item : items) {
        if (!life.alive) return;
        try {
            call(*item);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

}  // namespace

Container::Container(std::string name) : name_(std::move(name)) {}

Container::Container(std::string name, Container& parent, ChildKey) : name_(std::move(name)), parent_(&parent) {}

Container::~Container() {
    Dispose();
}

Container& Container::CreateChild(std::string name) {
    // Each child is allocated on its own, so the returned reference stays valid when children_
    // grows.
    children_.push_back(std::make_shared<Container>(std::move(name), *this, ChildKey{}));
    return *children_.back();
}

Container& Container::Root() {
    Container* c = this;
    while (c->parent_) c = c->parent_;
    return *c;
}

// Both indexes share one binding object, so later Binder calls change what both see. byContract_
// serves lookups; order_ keeps the binding order for ResolveRoots and LocalRoles.
std::shared_ptr<detail::Binding> Container::AddBinding(std::vector<std::type_index> contracts, std::string name) {
    auto binding = std::make_shared<detail::Binding>();
    binding->contracts = std::move(contracts);
    binding->name = std::move(name);
    for (const auto& contract : binding->contracts) byContract_[contract].push_back(binding);
    order_.push_back(binding);
    return binding;
}

// A lookup without an id does not find a binding that has one, unless anyId is set.
std::vector<Container::BindingPtr> Container::Local(std::type_index contract, std::string_view id, bool anyId) const {
    std::vector<BindingPtr> found;
    auto it = byContract_.find(contract);
    if (it == byContract_.end()) return found;
    for (const auto& binding : it->second)
        if (anyId || binding->id == id) found.push_back(binding);
    return found;
}

std::pair<Container*, Container::BindingPtr> Container::Find(std::type_index contract, std::string_view id,
                                                             const std::string& typeName) const {
    for (const Container* c = this; c; c = c->parent_) {
        // The nearest container with a match wins. Two matches are ambiguous only within one
        // container, so a child can hide its parent's binding without an error.
        auto found = c->Local(contract, id, false);
        if (found.size() > 1)
            throw DiError("Found " + std::to_string(found.size()) + " bindings of " + Quoted(typeName) +
                          " in container " + Quoted(c->name_) + " where one was expected");
        if (found.size() == 1) return {const_cast<Container*>(c), found.front()};
    }
    return {nullptr, nullptr};
}

void Container::ThrowMissing(const std::string& typeName, std::string_view id) const {
    std::string text = "No binding of " + Quoted(typeName);
    if (!id.empty()) text += " with id \"" + std::string(id) + "\"";
    text += " in container " + Quoted(name_);
    if (parent_) {
        text += " (searched";
        for (const Container* c = this; c; c = c->parent_) text += " " + Quoted(c->name_);
        text += ")";
    }
    const Container* root = this;
    while (root->parent_) root = root->parent_;
    // The root's stack covers the whole tree, and its last entry is the innermost object under
    // construction.
    if (!root->creating_.empty()) text += " while creating " + Quoted(root->creating_.back()->name);
    throw DiError(text);
}

std::shared_ptr<void> Container::Get(detail::Binding& binding, std::type_index contract) {
    if (binding.lifetime == detail::Lifetime::Single && binding.instance)
        return binding.cast(binding.instance, contract);
    auto& stack = Root().creating_;
    // Something this binding is creating has asked for it again. If A needs B and B needs A, the
    // message ends in 'A' -> 'B' -> 'A'.
    if (binding.creating) {
        std::string path;
        auto first = std::find(stack.begin(), stack.end(), &binding);
        for (auto it = first; it != stack.end(); ++it) path += Quoted((*it)->name) + " -> ";
        throw DiError("Circular dependency in container " + Quoted(name_) + ": " + path + Quoted(binding.name));
    }
    if (!binding.create)
        throw DiError("The binding of " + Quoted(binding.name) + " in container " + Quoted(name_) +
                      " has no source (To, FromInstance or FromMethod)");
    std::shared_ptr<void> object;
    {
        CreationScope scope(stack, binding);
        // Receives the owning container, not the one that asked, so what a parent's binding made
        // with To needs is looked up from the parent upwards.
        object = binding.create(*this);
    }
    if (!object)
        throw DiError("The binding of " + Quoted(binding.name) + " in container " + Quoted(name_) +
                      " made a null object");
    // Stored only after a successful creation, so after a throw a later Get tries again.
    if (binding.lifetime == detail::Lifetime::Single) binding.instance = object;
    // The void pointer addresses the concrete object, and a base interface may lie at another
    // address within it, so it has to go through the cast.
    return binding.cast(object, contract);
}

void Container::ResolveRoots() {
    // Walks by index and rereads the size, because creating an object may add bindings; those are
    // reached in the same pass.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        BindingPtr binding = order_[i];
        if (!binding->nonLazy || binding->rootDone) continue;
        // Set before Get, so a nested or later ResolveRoots skips this binding, even if its
        // creation throws.
        binding->rootDone = true;
        Get(*binding, binding->contracts.front());
    }
    // Taken out before running, so a hook that registers another one leaves it for the next
    // ResolveRoots.
    auto hooks = std::move(afterResolve_);
    afterResolve_.clear();
    for (auto& hook : hooks) hook();
    auto children = children_;
    for (auto& child : children) child->ResolveRoots();
}

void Container::Initialize() {
    if (!initialized_) {
        // Set first, so a nested call does not start over and Dispose does not skip this container
        // if an initializable throws.
        initialized_ = true;
        // LocalRoles creates the objects that do not exist yet. A transient binding gives a
        // separate object to each role list it appears in; a type that needs one object across its
        // roles must be bound as single.
        auto initializables = LocalRoles<IInitializable>();
        tickables_ = LocalRoles<ITickable>();
        lateTickables_ = LocalRoles<ILateTickable>();
        disposables_ = LocalRoles<IDisposable>();
        for (auto& item : initializables) item->Initialize();
    }
    auto children = children_;
    for (auto& child : children) child->Initialize();
}

void Container::Tick() {
    // Held in a local, so that alive can still be read after a tickable has ended the container.
    auto life = Life();
    {
        WalkCopy tickables(walks_.tickables, tickables_, *life);
        RunLogged(tickables.Items(), *life, [](ITickable& t) { t.Tick(); });
    }
    if (!life->alive) return;
    // The copy shares ownership of the children, so a child stays valid through its own Tick.
    WalkCopy children(walks_.children, children_, *life);
    for (auto& child : children.Items()) {
        if (!life->alive) return;
        child->Tick();
    }
}

void Container::LateTick() {
    auto life = Life();
    {
        WalkCopy lateTickables(walks_.lateTickables, lateTickables_, *life);
        RunLogged(lateTickables.Items(), *life, [](ILateTickable& t) { t.LateTick(); });
    }
    if (!life->alive) return;
    WalkCopy children(walks_.lateChildren, children_, *life);
    for (auto& child : children.Items()) {
        if (!life->alive) return;
        child->LateTick();
    }
}

void Container::Dispose() {
    // Runs before the guard, so children are disposed even when this container was never
    // initialized.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->Dispose();
    if (!initialized_ || disposed_) return;
    disposed_ = true;
    // Later bindings may depend on earlier ones, so A, B, C are disposed as C, B, A.
    std::vector<std::shared_ptr<IDisposable>> reversed(disposables_.rbegin(), disposables_.rend());
    disposables_.clear();
    RunLogged(std::move(reversed), *Life(), [](IDisposable& d) { d.Dispose(); });
    tickables_.clear();
    lateTickables_.clear();
}

KernelLoopHandle Container::RunKernelOn(PlayerLoop& loop) {
    // The callbacks do not capture a bare pointer; they ask the reference on each call and do
    // nothing when it gives null.
    ObjectRef<Container> self(this);
    KernelLoopHandle handle;
    handle.tick = loop.Add(LoopPhase::Update, LoopOrder::Tickables, [self] {
        if (auto* c = self.Get()) c->Tick();
    });
    handle.lateTick = loop.Add(LoopPhase::LateUpdate, LoopOrder::Tickables, [self] {
        if (auto* c = self.Get()) c->LateTick();
    });
    return handle;
}

}  // namespace Engine::Di
