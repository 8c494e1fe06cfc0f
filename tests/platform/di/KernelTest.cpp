/*
 * Follows services through the life the container gives them: creation, Initialize, Tick, LateTick
 * and Dispose. Each service writes its calls to a shared journal, and the tests compare its lines
 * to prove order and count. Calls on the project container also reach its children, parents first,
 * except for Dispose, which runs in reverse. The last test covers installers, which are themselves
 * injected before they add bindings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PlayerLoop.h"
#include "platform/di/Container.h"

namespace {

using Engine::LoopPhase;
using Engine::PlayerLoop;
using Engine::Di::Container;
using Engine::Di::Deps;
using Engine::Di::IDisposable;
using Engine::Di::IInitializable;
using Engine::Di::ILateTickable;
using Engine::Di::Installer;
using Engine::Di::ITickable;

using Journal = std::vector<std::string>;

// A service that writes every kernel call into the shared journal.
template <char Tag>
struct Service : IInitializable, ITickable, ILateTickable, IDisposable {
    using Inject = Deps<Journal>;
    explicit Service(std::shared_ptr<Journal> j) : journal(std::move(j)) { Write("made"); }
    void Initialize() override { Write("init"); }
    void Tick() override { Write("tick"); }
    void LateTick() override { Write("late"); }
    void Dispose() override { Write("dispose"); }
    // Joins the one-letter tag and the event, so Service<'b'> writes "b init".
    void Write(const char* what) { journal->push_back(std::string(1, Tag) + " " + what); }
    std::shared_ptr<Journal> journal;
};

// The contract list is empty, yet BindInterfacesTo still registers the type as IInitializable, so
// the kernel roles do not have to be listed.
struct Counter : IInitializable {
    using Contracts = std::tuple<>;
    void Initialize() override { ++count; }
    int count = 0;
};

struct Thrower : ITickable {
    void Tick() override { throw std::runtime_error("tick failed"); }
};

// Keeps the lines that end with the given word, in their original order, so one kind of event can
// be compared across services.
Journal Filter(const Journal& all, const std::string& what) {
    Journal out;
    for (const auto& line : all)
        if (line.ends_with(what)) out.push_back(line);
    return out;
}

// Members are initialized in declaration order before the constructor body, so the journal exists
// when it is bound. The container is destroyed first, while the journal is still there for dispose
// lines.
struct Tree {
    Tree() { project.Bind<Journal>().FromInstance(journal); }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Container project{"Project"};
};

TEST(Kernel, InitializesInBindingOrderParentBeforeChildrenOnlyWhenAsked) {
    Tree t;
    Container& alpha = t.project.CreateChild("Alpha");
    Container& beta = t.project.CreateChild("Beta");
    // The letters run against the binding order here, so a result sorted by name would not pass.
    t.project.BindInterfacesTo<Service<'b'>>().AsSingle();
    t.project.BindInterfacesTo<Service<'a'>>().AsSingle().NonLazy();
    beta.BindInterfacesTo<Service<'z'>>().AsSingle();
    alpha.BindInterfacesTo<Service<'y'>>().AsSingle();

    t.project.ResolveRoots();
    EXPECT_EQ(*t.journal, (Journal{"a made"}));  // building initializes nothing

    t.project.Initialize();
    // Services that were not built by ResolveRoots are created now. Alpha was created before Beta,
    // so y comes before z although z was bound first.
    EXPECT_EQ(Filter(*t.journal, "init"), (Journal{"b init", "a init", "y init", "z init"}));
    t.project.Initialize();  // once only
    EXPECT_EQ(Filter(*t.journal, "init").size(), 4u);

    t.project.Tick();
    t.project.LateTick();
    EXPECT_EQ(Filter(*t.journal, "tick"), (Journal{"b tick", "a tick", "y tick", "z tick"}));
    EXPECT_EQ(Filter(*t.journal, "late"), (Journal{"b late", "a late", "y late", "z late"}));

    t.project.Dispose();
    // The exact reverse of initialization: children go before the parent, so a service can still
    // use what it depends on while it is disposed.
    EXPECT_EQ(Filter(*t.journal, "dispose"), (Journal{"z dispose", "y dispose", "a dispose", "b dispose"}));
}

TEST(Kernel, OneInstanceServesEveryRoleAndSelf) {
    Tree t;
    t.project.BindInterfacesAndSelfTo<Service<'s'>>().AsSingle();
    t.project.BindInterfacesTo<Counter>().AsSingle();
    t.project.Initialize();
    t.project.Tick();
    EXPECT_EQ(Filter(*t.journal, "made").size(), 1u);
    EXPECT_EQ(t.project.Resolve<ITickable>().get(),
              static_cast<ITickable*>(t.project.Resolve<Service<'s'>>().get()));
    // Index 1 is the Counter because the service was bound first, which is what makes the static
    // cast valid.
    EXPECT_EQ(std::static_pointer_cast<Counter>(t.project.ResolveAll<IInitializable>()[1])->count, 1);
}

TEST(Kernel, FailingTickableIsLoggedOthersStillTick) {
    Tree t;
    // Bound ahead of the working service, so the test shows that ticking goes on past the
    // exception.
    t.project.BindInterfacesTo<Thrower>().AsSingle();
    t.project.BindInterfacesTo<Service<'s'>>().AsSingle();
    t.project.Initialize();
    int errors = 0;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel, std::string_view text) {
        if (text.find("tick failed") != std::string_view::npos) ++errors;
    });
    // Keeps the expected error off the console; the listener still receives it.
    Engine::Log::SetConsoleEnabled(false);
    t.project.Tick();
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Filter(*t.journal, "tick"), (Journal{"s tick"}));
}

TEST(Kernel, RunsOnThePlayerLoopWhileTheHandleLives) {
    Tree t;
    t.project.BindInterfacesTo<Service<'s'>>().AsSingle();
    t.project.Initialize();
    PlayerLoop loop;
    {
        // One handle covers both Update and LateUpdate, and letting it go ends both.
        auto handle = t.project.RunKernelOn(loop);
        loop.Run(LoopPhase::Update);
        loop.Run(LoopPhase::LateUpdate);
    }
    loop.Run(LoopPhase::Update);
    // There is no second tick after the handle is gone, and no dispose line because the container
    // is still alive.
    EXPECT_EQ(*t.journal, (Journal{"s made", "s init", "s tick", "s late"}));
}

TEST(Kernel, DestroyingTheContainerDisposesIt) {
    // Held outside the block so that it can be read after the container has been destroyed.
    auto journal = std::make_shared<Journal>();
    {
        Container c("Project");
        c.Bind<Journal>().FromInstance(journal);
        c.BindInterfacesTo<Service<'s'>>().AsSingle();
        c.Initialize();
    }
    EXPECT_EQ(journal->back(), "s dispose");
}

// Installers: created through the container, able to install others.
struct Settings {
    std::string folder;
};
class InnerInstaller : public Installer {
public:
    void InstallBindings(Container& c) override { c.Bind<int>().FromInstance(std::make_shared<int>(7)); }
};
class OuterInstaller : public Installer {
public:
    using Inject = Deps<Settings>;
    explicit OuterInstaller(std::shared_ptr<Settings> s) : settings_(std::move(s)) {}
    void InstallBindings(Container& c) override {
        // The settings arrived through the constructor, so they are ready to use when bindings are
        // installed.
        c.Bind<std::string>().FromInstance(std::make_shared<std::string>(settings_->folder));
        // The nested installer writes to the same container as this one.
        c.Install<InnerInstaller>();
    }

private:
    std::shared_ptr<Settings> settings_;
};

TEST(Installer, InjectedAndNested) {
    Container project("Project");
    project.Bind<Settings>().FromInstance(std::make_shared<Settings>(Settings{"Settings/Alpha"}));
    Container& alpha = project.CreateChild("Alpha");
    // Settings are bound in the parent, yet the installer created for alpha finds them by the
    // usual climb. What it binds stays in alpha.
    alpha.Install<OuterInstaller>();
    EXPECT_EQ(*alpha.Resolve<std::string>(), "Settings/Alpha");
    EXPECT_EQ(*alpha.Resolve<int>(), 7);
    EXPECT_FALSE(project.HasBinding<int>());
}

}  // namespace
