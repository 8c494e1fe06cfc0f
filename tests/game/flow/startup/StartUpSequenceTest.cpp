/*
 * Runs the whole start-up with real installers, containers and scene loading, and checks the order
 * in which its stages happen. Fakes for remote values, splash, notifications and mode entry each
 * add a line to one shared journal, as do the probes in containers and scenes. The start is
 * triggered by loading the entry scene or by firing the start signal, and then frames are
 * advanced. The tests compare the journal with the expected sequence when online, when offline at
 * first, and when the remote step fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "StartupTestSupport.h"
#include "framework/core/AppRoot.h"
#include "framework/core/CoreInstaller.h"
#include "framework/core/Injection.h"
#include "framework/saves/SaveContext.h"
#include "framework/saves/SaveIo.h"
#include "framework/saves/SaveStartup.h"
#include "framework/saves/Saveable.h"
#include "framework/saves/SavesInstaller.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModeContext.h"
#include "game/flow/modes/ModeSceneLoader.h"
#include "game/flow/modes/ModesInstaller.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/flow/startup/GameFlowInstaller.h"
#include "game/flow/startup/GameSceneLoadedCommand.h"
#include "game/flow/startup/SceneComponents.h"
#include "game/flow/startup/Splash.h"
#include "game/meta/config/RemoteConfigsController.h"
#include "game/meta/connection/CheckConnectionPopup.h"
#include "game/meta/connection/ConnectionChecker.h"
#include "platform/clock/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/reachability/Reachability.h"
#include "platform/signals/SignalInstaller.h"
#include "platform/storage/MemoryFileSystem.h"

namespace Veltro::Granulo::StartupTest {
namespace {

using Engine::Di::Container;
using Modes::GameModeType;
using ::testing::ElementsAre;

// Stays on level 1 and ignores moves, since these tests follow the start-up order and not level
// progress. Asking for a config throws, which would expose a start-up step that needs one.
class FakeLevels final : public LevelBased::ILevelProvider, public LevelBased::ILevelSwitcher {
public:
    int CurrentLevelNumber() const override { return 1; }
    int PendingLevelNumber() const override { return 1; }
    const LevelBased::ILevelConfig<>& CurrentLevelConfig() const override { throw std::logic_error("no configs"); }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void ApplyPendingLevel() override {}
};

// Its journal line marks the moment a mode is entered. The type comes from the mode's own
// container, so the same class names the right mode wherever it is bound.
class NotingEnter final : public Modes::IEnterModeCommand {
public:
    using Inject = Engine::Di::Deps<Journal, GameModeType>;
    NotingEnter(std::shared_ptr<Journal> j, std::shared_ptr<GameModeType> t) : journal_(std::move(j)), type_(*t) {}
    Engine::Task<void> Execute() override {
        journal_->Add("enter " + ToString(type_));
        return Engine::CompletedTask();
    }

private:
    std::shared_ptr<Journal> journal_;
    GameModeType type_;
};

// Completes silently, so an exit adds nothing to the journal.
class NoExit final : public Modes::IExitModeCommand {
public:
    Engine::Task<void> Execute() override { return Engine::CompletedTask(); }
};

// A mode with the base class's real enter and exit flow, fed with the noting commands. The levels
// object is passed twice because it serves as both provider and switcher.
class TestMode final : public Modes::GameMode {
public:
    using Inject = Engine::Di::Deps<Engine::SignalBus, Modes::IModeSceneLoader, Modes::IExitModeCommand,
                                    Modes::IEnterModeCommand, FakeLevels, GameModeType>;
    TestMode(std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<Modes::IModeSceneLoader> loader,
             std::shared_ptr<Modes::IExitModeCommand> exit, std::shared_ptr<Modes::IEnterModeCommand> enter,
             std::shared_ptr<FakeLevels> levels, std::shared_ptr<GameModeType> type)
        : GameMode(std::move(bus), std::move(loader), std::move(exit), std::move(enter), levels, levels, nullptr),
          type_(*type) {}
    GameModeType Type() const override { return type_; }

private:
    GameModeType type_;
};

// Notes when a container's kernel initialises it, with the saving state of that moment.
class KernelProbe final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<Journal, Orvane::Saves::ISaveContext, Container>;
    // The injected container is the one that holds the binding, so this class reports "Project" or
    // "Beta" depending on where it is bound.
    KernelProbe(std::shared_ptr<Journal> j, std::shared_ptr<Orvane::Saves::ISaveContext> saves, Container& c)
        : journal_(std::move(j)), saves_(std::move(saves)), name_(c.Name()) {}
    void Initialize() override {
        // The state is read when the kernel runs, not at construction, so the line tells whether
        // saving had been released by then.
        journal_->Add(name_ + " kernel, saving " + (saves_->IsBlocked() ? "blocked" : "on"));
    }

private:
    std::shared_ptr<Journal> journal_;
    std::shared_ptr<Orvane::Saves::ISaveContext> saves_;
    std::string name_;
};

// A saveable with no stored record: the applier gives it its first-run state.
class StartCount final : public Orvane::Saves::SelfSaveableComponent<StartCount> {
public:
    std::string SaveId() const override { return "StartCount"; }
    // Reached because the in-memory file system starts empty. The line marks when saves are
    // applied in the sequence.
    void PrepareInitial() override { journal->Add("saves applied"); }
    template <class V>
    void Visit(V& v) {
        v("Count", count);
    }
    int count = 0;
    // Set by the factory method in the fixture rather than injected, and must be there before
    // saves are applied, as PrepareInitial uses it unchecked.
    std::shared_ptr<Journal> journal;
};

class FakeRemoteConfigs final : public IRemoteConfigsController {
public:
    using Inject = Engine::Di::Deps<Journal, Orvane::Saves::ISaveContext>;
    FakeRemoteConfigs(std::shared_ptr<Journal> j, std::shared_ptr<Orvane::Saves::ISaveContext> saves)
        : journal_(std::move(j)), saves_(std::move(saves)) {}
    Engine::Task<void> Initialize() override {
        // Noted before the outcome is decided, so the line also appears in a run where the step
        // fails.
        journal_->Add(std::string("remote configs, saving ") + (saves_->IsBlocked() ? "blocked" : "on"));
        // Returns a faulted task instead of throwing, so the failure reaches the caller when it
        // awaits the result.
        if (fail) return Engine::FromException(std::make_exception_ptr(std::runtime_error("no remote values")));
        return Engine::CompletedTask();
    }
    // Set by a test before the start; it is read at the moment Initialize runs.
    bool fail = false;

private:
    std::shared_ptr<Journal> journal_;
    std::shared_ptr<Orvane::Saves::ISaveContext> saves_;
};

// Notes only the showing. Removal stays silent, so the expected journal has no line for it.
class FakeSplash final : public ISplash {
public:
    explicit FakeSplash(std::shared_ptr<Journal> j) : journal_(std::move(j)) {}
    Engine::Task<void> Show() override {
        journal_->Add("splash shown");
        return Engine::CompletedTask();
    }
    Engine::Task<void> Remove() override { return Engine::CompletedTask(); }

private:
    std::shared_ptr<Journal> journal_;
};

// Stands in for the notification setup, to show that it runs after the game scene has been
// announced.
class FakeNotifications final : public ISetUpLocalNotifications {
public:
    using Inject = Engine::Di::Deps<Journal>;
    explicit FakeNotifications(std::shared_ptr<Journal> j) : journal_(std::move(j)) {}
    void Execute() override { journal_->Add("notifications"); }

private:
    std::shared_ptr<Journal> journal_;
};

// A "Game" scene object that notes the container it was injected from.
class GameProbe final : public Engine::Component, public Orvane::Core::Injectable<GameProbe> {
public:
    // The line is written during injection itself, which places it before the GameSceneLoaded line
    // in the sequence.
    void Construct(std::shared_ptr<Journal> j) { j->Add("Game injected"); }
};

// Assembles the project container much as the application would, with fakes only at the edges:
// files, clock, network, remote values, notifications and the splash. Bindings come first, then
// the roots are resolved, then the popup and the splash are registered.
class StartUpSequence : public AppFixture {
protected:
    StartUpSequence() {
        RegisterScenes();
        project.Install<Engine::SignalBusInstaller>();
        Orvane::Core::CoreInstaller core;
        project.Install(core);
        project.Bind<Journal>().FromInstance(journal);

        // A new file system for each test means no save record is ever found, so each run is a
        // first run.
        project.Bind<Engine::IFileSystem>().FromInstance(std::make_shared<Engine::MemoryFileSystem>());
        project.Bind<Engine::IClock>().FromInstance(std::make_shared<Engine::TestClock>());
        project.Bind<Orvane::Saves::SaveFolder>().FromInstance(
            std::make_shared<Orvane::Saves::SaveFolder>(Orvane::Saves::SaveFolder{"data"}));
        Orvane::Saves::SavesInstaller saves;
        project.Install(saves);
        project.Bind<StartCount>()
            .FromMethod([](Container& c) {
                auto count = std::make_shared<StartCount>();
                // The journal is handed over before the object is injected, so it is already set
                // should injection lead to saves being applied.
                count->journal = c.Resolve<Journal>();
                c.Inject(*count);
                return count;
            })
            .AsSingle()
            .NonLazy();

        project.Bind<CheckConnectionSettings>().FromInstance(std::make_shared<CheckConnectionSettings>());
        project.Bind<Engine::IReachability>().FromInstance(reachability);
        project.BindSingle<ConnectionChecker>();
        project.Bind<Orvane::Utils::IProvider<CheckConnectionPopup>>().FromInstance(popups);
        // Bound under its own type as well as the interface, so a test can set the fail flag on
        // the very instance the start-up uses.
        project.Bind<IRemoteConfigsController, FakeRemoteConfigs>().To<FakeRemoteConfigs>().AsSingle();
        // The same probe class is bound again in Beta's container, which gives one kernel line for
        // each of the two.
        project.BindInterfacesTo<KernelProbe>().AsSingle();

        InstallModes();

        GameFlowInstaller flow;
        EXPECT_EQ(flow.Name(), "Game.Flow");
        project.Install(flow);
        project.Bind<ISetUpLocalNotifications>().To<FakeNotifications>().AsSingle();
        project.BindSingle<GameSceneLoadedCommand>();
        // Heard before the bound command runs.
        gameLoaded = project.Resolve<Engine::SignalBus>()->Subscribe<GameSceneLoaded>(
            [this] { journal->Add("GameSceneLoaded, active " + ActiveSceneName()); });
        Engine::BindToSignal<GameSceneLoaded, GameSceneLoadedCommand>(project);
        // Creates the non-lazy objects, such as StartCount, and therefore comes after the bindings
        // they depend on.
        project.ResolveRoots();

        auto& popupRoot = BuildCheckConnectionPopup(nullptr, nullptr);
        popup = popupRoot.GetComponent<CheckConnectionPopup>();
        // The container was given the provider and not the popup, so the popup can be built and
        // registered after the roots are resolved.
        popups->Registry(popup);
        // Passes the address of a fixture member, which stays valid for the whole test.
        project.Resolve<Orvane::Utils::IRegistry<ISplash>>()->Registry(&splash);

    }

    // Only "Boot" exists from the start. The other scenes are builders that run when the scene is
    // loaded, so their objects appear at that point of the sequence.
    void RegisterScenes() {
        Engine::SceneManager::CreateScene("Boot");
        Engine::SceneManager::Register("Entry", [](Engine::Scene&) {
            Engine::GameObject::Create("InitialSplash").AddComponent<InitialSplash>();
        });
        Engine::SceneManager::Register("Loader", [](Engine::Scene&) {
            Engine::GameObject::Create("AppRoot").AddComponent<Orvane::Core::AppRoot>();
        });
        Engine::SceneManager::Register("Game", [](Engine::Scene&) {
            Engine::GameObject::Create("Checker").AddComponent<GameSceneChecker>();
            Engine::GameObject::Create("Probe").AddComponent<GameProbe>();
        });
        // Mode scenes are registered under the text form of their type, the same text that names
        // the mode containers.
        for (GameModeType type : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma}) {
            Engine::SceneManager::Register(ToString(type), [type](Engine::Scene&) {
                Engine::GameObject::Create("Context").AddComponent<Modes::ModeSceneContext>(type);
            });
        }
    }

    // What the modes module binds, with a schedule that starts in Beta.
    void InstallModes() {
        project.BindInterfacesAndSelfTo<Modes::GameModesController>().AsSingle();
        Engine::DeclareSignal<Modes::SwitchedMode>(project);
        project.BindSingle<Modes::ModeContextHolderProvider>().NonLazy();
        project.BindSingle<Modes::ModesOrderController>().NonLazy();
        auto schedule = std::make_shared<Modes::ScheduledModeSwitchingSettings>();
        // Beta is left out of the main order, so entering Beta proves that the tutorial order is
        // used first.
        schedule->tutorialModesOrder = {GameModeType::Beta};
        schedule->mainModesOrder = {GameModeType::Alpha};
        project.Bind<Modes::ScheduledModeSwitchingSettings>().FromInstance(schedule);
        project.BindInterfacesTo<Modes::ModeSceneLoader>().AsSingle();

        // Modes sit two levels below the project, under "Shared", and still reach the journal and
        // save bindings through their parents.
        Container& shared = project.CreateChild("Shared");
        for (GameModeType type : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma}) {
            Container& mode = shared.CreateChild(ToString(type));
            mode.Install<Engine::SignalBusInstaller>();
            DeclareModeLevelSignals(mode);
            // This binding is what lets the same commands and mode class, bound alike in all three
            // containers, act as different modes.
            mode.Bind<GameModeType>().FromInstance(std::make_shared<GameModeType>(type));
            mode.BindSingle<FakeLevels>();
            mode.Bind<Modes::IEnterModeCommand>().To<NotingEnter>().AsSingle();
            mode.Bind<Modes::IExitModeCommand>().To<NoExit>().AsSingle();
            mode.Bind<Modes::GameMode>().To<TestMode>().AsSingle();
            mode.BindSingle<Modes::ModeContextHolder>();
            // Only Beta has a probe, so the kernels of Alpha and Gamma leave no trace in the
            // journal.
            if (type == GameModeType::Beta) mode.BindInterfacesTo<KernelProbe>().AsSingle();
            Modes::ExportMode(project, mode);
            // Listens on each mode's bus, so a signal fired on the wrong one would be noted under
            // that mode's name. The type is captured by value because the loop variable is gone
            // when the signal arrives.
            homes.push_back(mode.Resolve<Engine::SignalBus>()->Subscribe<SwitchingToHome>([this, type] {
                journal->Add("SwitchingToHome on " + ToString(type) + ", active " + ActiveSceneName());
            }));
        }
    }

    // Fires the start signal directly, which lets a test begin without loading the entry scene.
    void Start() { project.Resolve<Engine::SignalBus>()->Fire(Orvane::Core::StartApp{}); }

    Container project{"Project"};
    // Declared before the splash, whose initialiser uses it: members are initialised in the order
    // they are declared.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<Engine::DesktopReachability> reachability = std::make_shared<Engine::DesktopReachability>();
    std::shared_ptr<Orvane::Utils::Provider<CheckConnectionPopup>> popups =
        std::make_shared<Orvane::Utils::Provider<CheckConnectionPopup>>();
    CheckConnectionPopup* popup = nullptr;
    FakeSplash splash{journal};
    // The subscriptions are declared after the container, so they are destroyed before it and
    // before the journal their callbacks write to.
    Engine::SignalSubscription gameLoaded;
    std::vector<Engine::SignalSubscription> homes;
};

TEST_F(StartUpSequence, FromTheEntrySceneToTheScheduledModeInOrder) {
    // Loading the entry scene is the only trigger in this test; its InitialSplash component sets
    // the rest in motion.
    project.Resolve<IScenes>()->LoadAdditive("Entry");
    Advance(1.0);

    // Saving is blocked while remote values are fetched and on again once the saves are applied,
    // before either kernel runs. The game scene is active when it is announced, and by the time
    // the home signal is fired the Beta scene has taken over.
    EXPECT_THAT(journal->lines,
                ElementsAre("splash shown", "remote configs, saving blocked", "saves applied", "Project kernel, saving on",
                            "Beta kernel, saving on", "Game injected", "GameSceneLoaded, active Game", "notifications",
                            "enter Beta", "SwitchingToHome on Beta, active Beta"));
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Entry"), nullptr) << "the entry scene is unloaded";
    EXPECT_NE(Engine::SceneManager::GetSceneByName("Loader"), nullptr);
    EXPECT_NE(Engine::SceneManager::GetSceneByName("Game"), nullptr) << "the game scene stays under the mode scene";
    EXPECT_FALSE(popup->IsShown()) << "online: the popup never opens";
}

TEST_F(StartUpSequence, OfflineStartWaitsInThePopupUntilTheNetworkReturns) {
    // Must come before the start, since the connection is checked early in the sequence.
    reachability->SetOnline(false);
    Start();
    // Even after five seconds nothing follows the splash, so the start waits for the network and
    // does not time out within that span.
    Advance(5.0);
    EXPECT_THAT(journal->lines, ElementsAre("splash shown"));
    EXPECT_TRUE(popup->IsShown());

    reachability->SetOnline(true);
    // Two frames are enough for the popup to close and the next stage to begin; the rest of the
    // sequence gets a full second below.
    Frames(2);
    EXPECT_FALSE(popup->IsShown());
    // Stops the test if the second line is absent, as reading it would go past the end of the
    // vector.
    ASSERT_GE(journal->lines.size(), 2u);
    EXPECT_EQ(journal->lines[1], "remote configs, saving blocked");
    Advance(1.0);
    EXPECT_EQ(journal->lines.back(), "SwitchingToHome on Beta, active Beta");
}

TEST_F(StartUpSequence, AFailingRemoteConfigurationEndsTheStartThere) {
    // Resolving by concrete type yields the same instance that the start-up asks for through the
    // interface.
    project.Resolve<FakeRemoteConfigs>()->fail = true;
    Start();
    Advance(1.0);
    // The failure stops the chain right after the remote step: no saves are applied, no kernel is
    // initialised and the game scene is not loaded.
    EXPECT_THAT(journal->lines, ElementsAre("splash shown", "remote configs, saving blocked"));
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Game"), nullptr);
}

}  // namespace
}  // namespace Veltro::Granulo::StartupTest
