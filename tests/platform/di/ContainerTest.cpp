/*
 * Builds small trees of containers and checks what each one resolves. A request looks in its own
 * container first and then climbs through the parents, never down. The container creates objects
 * from the dependency list in Inject and then calls Construct if the type has one. Singles are
 * made on first request, or by ResolveRoots when marked NonLazy. Failures arrive as DiError, and
 * the tests look for the type and container names in the text.
 */
#include "platform/di/Container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Di::All;
using Engine::Di::Container;
using Engine::Di::Deps;
using Engine::Di::DiError;
using Engine::Di::Named;
using Engine::Di::Optional;

struct IFoo {
    virtual ~IFoo() = default;
    virtual std::string Who() const = 0;
};
struct IBar {
    virtual ~IBar() = default;
};

struct Foo : IFoo {
    explicit Foo(std::string name = "foo") : name(std::move(name)) {}
    std::string Who() const override { return name; }
    std::string name;
};

// Contracts lists the interfaces that BindInterfacesAndSelfTo binds besides the type itself. One
// object serves them all.
struct FooBar : IFoo, IBar {
    using Contracts = std::tuple<IFoo, IBar>;
    std::string Who() const override { return "foobar"; }
};

// The count is static and outlives a single test, so a test that relies on it sets it to zero
// first.
struct Counted {
    Counted() { ++made; }
    static inline int made = 0;
};

// Entries in Inject follow the order of the constructor parameters. The first asks for a binding
// with an identifier, and the second gives a null pointer when nothing is bound.
struct User {
    using Inject = Deps<Named<IFoo, "remote">, Optional<IBar>>;
    User(std::shared_ptr<IFoo> f, std::shared_ptr<IBar> b) : foo(std::move(f)), bar(std::move(b)) {}
    std::shared_ptr<IFoo> foo;
    std::shared_ptr<IBar> bar;
};
struct Eager {
    Eager() { ++made; }
    static inline int made = 0;
};
// Writes to the log while being constructed, so the log shows when the container created it in
// relation to other events.
struct Probe {
    using Inject = Deps<std::vector<std::string>>;
    explicit Probe(std::shared_ptr<std::vector<std::string>> log) { log->push_back("made"); }
};
// Shows how each kind of dependency arrives: a plain type as a shared pointer, All as a vector
// that may be empty, and the container as a reference.
struct Service {
    using Inject = Deps<IFoo, All<IBar>, Container>;
    Service(std::shared_ptr<IFoo> f, std::vector<std::shared_ptr<IBar>> b, Container& c)
        : foo(std::move(f)), bars(std::move(b)), container(&c) {}
    std::shared_ptr<IFoo> foo;
    std::vector<std::shared_ptr<IBar>> bars;
    Container* container;
    std::shared_ptr<IFoo> late;
    // Runs after the constructor. Its argument is not listed in Inject, because the container
    // takes it from the parameter type.
    void Construct(std::shared_ptr<IFoo> f) { late = std::move(f); }
};
struct Component {  // an engine component: built elsewhere, injected later
    void Construct(const std::shared_ptr<IFoo>& f, std::vector<std::shared_ptr<IBar>> b) {
        foo = f;
        bars = b.size();
    }
    std::shared_ptr<IFoo> foo;
    // A value injection would not produce here, so reading 0 later proves that Construct ran with
    // an empty list.
    std::size_t bars = 99;
};

struct FooUser {
    using Inject = Deps<IFoo>;
    explicit FooUser(std::shared_ptr<IFoo> f) : foo(std::move(f)) {}
    std::shared_ptr<IFoo> foo;
};

// Fails the test when the expression does not throw a DiError whose text holds every part.
template <class F>
void ExpectError(F f, std::vector<std::string> parts) {
    try {
        f();
        // Reached only if f returns normally. Exceptions of other types are not caught here and
        // fail the test through the framework.
        ADD_FAILURE() << "no error";
    } catch (const DiError& e) {
        for (const auto& p : parts) EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
    }
}

TEST(Container, ChildBindingHidesAncestorAndParentCannotSeeChild) {
    Container project("Project");
    project.Bind<IFoo>().FromInstance(std::make_shared<Foo>("project"));
    Container& shared = project.CreateChild("Shared");
    Container& alpha = shared.CreateChild("Alpha");
    Container& beta = shared.CreateChild("Beta");
    alpha.Bind<IFoo>().FromInstance(std::make_shared<Foo>("alpha"));

    EXPECT_EQ(alpha.Resolve<IFoo>()->Who(), "alpha");
    // Beta and Shared have no binding of their own, so the search climbs to Project. Alpha is a
    // sibling and is not consulted.
    EXPECT_EQ(beta.Resolve<IFoo>()->Who(), "project");
    EXPECT_EQ(shared.Resolve<IFoo>()->Who(), "project");
    alpha.Bind<IBar>().To<FooBar>();
    EXPECT_FALSE(project.HasBinding<IBar>());

    // A parent's single takes its dependencies from the parent, whoever asks first.
    project.Bind<FooUser>().AsSingle();
    EXPECT_EQ(alpha.Resolve<FooUser>()->foo->Who(), "project");
    EXPECT_TRUE(alpha.HasBinding<IBar>());
}

TEST(Container, ResolveAllGathersOwnThenAncestorsAndMayBeEmpty) {
    Container project("Project");
    Container& child = project.CreateChild("Alpha");
    EXPECT_TRUE(child.ResolveAll<IFoo>().empty());

    project.Bind<IFoo>().FromInstance(std::make_shared<Foo>("p1"));
    project.Bind<IFoo>().FromInstance(std::make_shared<Foo>("p2"));
    child.Bind<IFoo>().FromInstance(std::make_shared<Foo>("c"));
    std::vector<std::string> names;
    for (auto& f : child.ResolveAll<IFoo>()) names.push_back(f->Who());
    EXPECT_EQ(names, (std::vector<std::string>{"c", "p1", "p2"}));
    // The child's binding stays out of the parent's list, so the count is two and not three.
    EXPECT_EQ(project.ResolveAll<IFoo>().size(), 2u);

    // Two bindings where one is asked for is ambiguous.
    ExpectError([&] { project.Resolve<IFoo>(); }, {"IFoo", "'Project'"});
}

TEST(Container, SingleTransientAndSharedContracts) {
    Container c("Project");
    c.Bind<Foo>().AsTransient();
    // Both temporaries live until the comparison is done, so the second object cannot reuse the
    // address of the first.
    EXPECT_NE(c.Resolve<Foo>(), c.Resolve<Foo>());

    c.BindInterfacesAndSelfTo<FooBar>().AsSingle();
    auto self = c.Resolve<FooBar>();
    // The two bases lie at different addresses inside FooBar, so self is cast to the matching base
    // before the pointers are compared.
    EXPECT_EQ(c.Resolve<IFoo>().get(), static_cast<IFoo*>(self.get()));
    EXPECT_EQ(c.Resolve<IBar>().get(), static_cast<IBar*>(self.get()));

    Container d("Other");
    d.BindSingle<FooBar, IFoo, IBar>();
    // Casting both interface pointers back to FooBar shows that they belong to one object.
    EXPECT_EQ(dynamic_cast<FooBar*>(d.Resolve<IFoo>().get()), dynamic_cast<FooBar*>(d.Resolve<IBar>().get()));
    // BindSingle binds just the listed contracts, so the concrete type cannot be requested.
    EXPECT_FALSE(d.HasBinding<FooBar>());
}

TEST(Container, IdentifiersSelectBindings) {
    Container c("Project");
    c.Bind<IFoo>().WithId("local").FromInstance(std::make_shared<Foo>("local"));
    c.Bind<IFoo>().WithId("remote").FromInstance(std::make_shared<Foo>("remote"));
    EXPECT_EQ(c.Resolve<IFoo>("remote")->Who(), "remote");
    EXPECT_EQ(c.Resolve<IFoo>("local")->Who(), "local");
    // A request without an identifier does not match bindings that have one. TryResolve reports
    // that with null, where Resolve would throw.
    EXPECT_EQ(c.TryResolve<IFoo>(), nullptr);
    ExpectError([&] { c.Resolve<IFoo>("cloud"); }, {"IFoo", "\"cloud\"", "'Project'"});

    // User has no binding; Instantiate builds it directly and still fills in its dependencies.
    auto user = c.Instantiate<User>();
    EXPECT_EQ(user->foo->Who(), "remote");
    EXPECT_EQ(user->bar, nullptr);
}

TEST(Container, EagerBindingsAtResolveRootsLazyOnFirstRequest) {
    Container c("Project");
    Counted::made = 0;
    c.Bind<Counted>().AsSingle();
    c.Bind<Eager>().AsSingle().NonLazy();
    // NonLazy only marks the binding, and nothing is created before ResolveRoots.
    EXPECT_EQ(Eager::made, 0);
    int hooks = 0;
    c.OnAfterResolveRoots([&] {
        EXPECT_EQ(Eager::made, 1);  // after the eager bindings
        ++hooks;
    });
    c.ResolveRoots();
    // The second call must neither create objects nor run the hook again.
    c.ResolveRoots();
    EXPECT_EQ(Eager::made, 1);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(Counted::made, 0);
    c.Resolve<Counted>();
    c.Resolve<Counted>();
    EXPECT_EQ(Counted::made, 1);
}

TEST(Container, ChildRootsResolveAfterParentAndItsHooks) {
    Container project("Project");
    auto log = std::make_shared<std::vector<std::string>>();
    project.Bind<std::vector<std::string>>().FromInstance(log);
    Container& child = project.CreateChild("Alpha");
    child.Bind<Probe>().AsSingle().NonLazy();
    project.OnAfterResolveRoots([&] { log->push_back("project hook"); });
    project.ResolveRoots();
    // Resolving the parent's roots also resolves the child's, but only after the parent's hooks,
    // so a hook can prepare what children need.
    EXPECT_EQ(*log, (std::vector<std::string>{"project hook", "made"}));
}

TEST(Container, ConstructorAndConstructMethodInjection) {
    Container c("Project");
    c.Bind<IFoo>().To<Foo>().AsSingle();
    c.Bind<Service>().AsSingle();
    auto service = c.Resolve<Service>();
    EXPECT_EQ(service->foo, c.Resolve<IFoo>());
    // The constructor and Construct both receive the same single.
    EXPECT_EQ(service->late, service->foo);
    EXPECT_TRUE(service->bars.empty());
    EXPECT_EQ(service->container, &c);

    Component component;
    // The component lives on the stack and stays there; Inject fills it in without taking
    // ownership.
    c.Inject(component);
    EXPECT_EQ(component.foo, c.Resolve<IFoo>());
    EXPECT_EQ(component.bars, 0u);
    Counted plain;
    c.Inject(plain);  // nothing to inject: no effect
}

TEST(Container, FactoryBindingsAndExportIntoParent) {
    Container project("Project");
    Container& alpha = project.CreateChild("Alpha");
    int calls = 0;
    alpha.Bind<IFoo>()
        .FromMethod([&](Container& c) {
            // The factory gets the container that holds the binding, so the name is "Alpha" even
            // when the request starts in Project.
            ++calls;
            return std::make_shared<Foo>(c.Name());
        })
        .AsSingle();
    // The mode exports its object into the project container.
    project.Bind<IFoo>().FromResolve<IFoo>(alpha).AsSingle().NonLazy();
    project.ResolveRoots();
    // The project binding forwards to alpha, where the single is kept. Both sides therefore share
    // one object and the factory runs once.
    EXPECT_EQ(project.Resolve<IFoo>(), alpha.Resolve<IFoo>());
    EXPECT_EQ(project.Resolve<IFoo>()->Who(), "Alpha");
    EXPECT_EQ(calls, 1);

    Container other("Other");
    // A factory that returns null counts as a failure, so callers of Resolve do not receive an
    // empty pointer.
    other.Bind<IFoo>().FromMethod([](Container&) { return std::shared_ptr<Foo>(); });
    ExpectError([&] { other.Resolve<IFoo>(); }, {"null", "'Other'"});
}

TEST(Container, NonOwningInstance) {
    Foo foo("engine");
    {
        Container c("Project");
        // Passing a reference instead of a shared pointer leaves ownership with the caller, so foo
        // has to outlive the container.
        c.Bind<IFoo>().FromInstance(foo);
        EXPECT_EQ(c.Resolve<IFoo>().get(), &foo);
    }
    EXPECT_EQ(foo.Who(), "engine");
}

struct Missing {
    virtual ~Missing() = default;
};
struct NeedsMissing {
    using Inject = Deps<Missing>;
    explicit NeedsMissing(std::shared_ptr<Missing>) {}
};

TEST(Container, MissingBindingNamesTypeAndContainer) {
    Container project("Project");
    Container& alpha = project.CreateChild("Alpha");
    ExpectError([&] { alpha.Resolve<Missing>(); }, {"'(anonymous namespace)::Missing'", "container 'Alpha'", "'Project'"});
    alpha.Bind<NeedsMissing>().AsSingle();
    // The error names the missing type and also the object under construction that asked for it.
    ExpectError([&] { alpha.Resolve<NeedsMissing>(); }, {"Missing'", "while creating", "NeedsMissing"});
    alpha.Bind<IFoo>();  // an interface with no source
    ExpectError([&] { alpha.Resolve<IFoo>(); }, {"IFoo", "no source"});
}

// Declared ahead so that CycleA can name it in its dependency list before it is defined.
struct CycleB;
struct CycleA {
    using Inject = Deps<CycleB>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleB {
    using Inject = Deps<CycleA>;
    explicit CycleB(std::shared_ptr<CycleA>) {}
};

TEST(Container, CircularDependencyIsAnErrorNotARecursion) {
    Container c("Project");
    c.Bind<CycleA>().AsSingle();
    // A transient has no stored instance, so the cycle has to be found from the chain of types
    // being created.
    c.Bind<CycleB>().AsTransient();
    ExpectError([&] { c.Resolve<CycleA>(); }, {"Circular dependency", "CycleA' -> '(anonymous namespace)::CycleB' -> '(anonymous namespace)::CycleA'"});
    // The failed attempt leaves nothing half-made behind.
    ExpectError([&] { c.Resolve<CycleB>(); }, {"Circular dependency"});
}

}  // namespace
