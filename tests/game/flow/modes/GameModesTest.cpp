/*
 * Runs mode switching end to end, with real containers, scenes and signals, and checks what
 * happens in which order. The fixture registers one scene per mode, binds a child container for
 * each, and resolves the controller from the project container. Enter and exit commands and the
 * switch signal all write to one journal, whose line order the tests compare. Scene loading
 * advances only as the app steps, so a test starts a change, runs some frames and then looks at
 * the task.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModesTestSupport.h"
#include "framework/core/Injection.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModeContext.h"
#include "game/flow/modes/ModesInstaller.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/signals/SignalInstaller.h"

namespace Veltro::Modes {
namespace {

using Engine::Di::Container;
using ::testing::ElementsAre;

// Bound once in the project container, so the commands of all three modes append to the same list
// and their relative order is kept.
struct Journal {
    std::vector<std::string> lines;
};

// Completes at once, so in these tests any waiting comes from scene loading and not from the
// commands. The type injected is that of the container that built the command, which tells the
// modes apart in the journal.
class NotingEnter final : public IEnterModeCommand {
public:
    using Inject = Engine::Di::Deps<Journal, GameModeType>;
    NotingEnter(std::shared_ptr<Journal> j, std::shared_ptr<GameModeType> t) : journal_(std::move(j)), type_(*t) {}
    Engine::Task<void> Execute() override {
        journal_->lines.push_back("enter " + ToString(type_));
        return Engine::CompletedTask();
    }

private:
    std::shared_ptr<Journal> journal_;
    GameModeType type_;
};

class NotingExit final : public IExitModeCommand {
public:
    using Inject = Engine::Di::Deps<Journal, GameModeType>;
    NotingExit(std::shared_ptr<Journal> j, std::shared_ptr<GameModeType> t) : journal_(std::move(j)), type_(*t) {}
    Engine::Task<void> Execute() override {
        journal_->lines.push_back("exit " + ToString(type_));
        return Engine::CompletedTask();
    }

private:
    std::shared_ptr<Journal> journal_;
    GameModeType type_;
};

// The mode object every mode container binds, typed by the container's GameModeType.
class TestMode final : public GameMode {
public:
    using Inject = Engine::Di::Deps<Engine::SignalBus, IModeSceneLoader, IExitModeCommand, IEnterModeCommand,
                                    Testing::FakeLevels, GameModeType>;
    // One FakeLevels object fills two parameters of GameMode, so it is passed by copy both times;
    // moving it into one could leave the other null.
    TestMode(std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<IModeSceneLoader> loader,
             std::shared_ptr<IExitModeCommand> exit, std::shared_ptr<IEnterModeCommand> enter,
             std::shared_ptr<Testing::FakeLevels> levels, std::shared_ptr<GameModeType> type)
        : GameMode(std::move(bus), std::move(loader), std::move(exit), std::move(enter), levels, levels, nullptr),
          type_(*type) {}
    GameModeType Type() const override { return type_; }

private:
    GameModeType type_;
};

// A scene object that reports which container injected it.
class ModeProbe final : public Engine::Component, public Orvane::Core::Injectable<ModeProbe> {
public:
    void Construct(std::shared_ptr<GameModeType> type) { injectedFrom = *type; }
    // Starts as None, so a probe that was never injected cannot pass for one from a real mode.
    GameModeType injectedFrom = GameModeType::None;
};

class GameModesTest : public ::testing::Test {
protected:
    GameModesTest() {
        for (GameModeType type : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma}) {
            // The scene carries the same name as the mode and its container. The builder runs
            // later, when the scene loads, so type has to be captured by value.
            Engine::SceneManager::Register(ToString(type), [type](Engine::Scene&) {
                Engine::GameObject::Create("Context").AddComponent<ModeSceneContext>(type);
                Engine::GameObject::Create("Probe").AddComponent<ModeProbe>();
            });
        }
        project.Install<Engine::SignalBusInstaller>();
        project.Bind<Journal>().FromInstance(journal);
        // The callback receives the project container and builds the tree Project, Shared, then
        // one container per mode, so each mode finds the journal by way of its parents.
        ModesInstaller modes([](Container& p) {
            Container& shared = p.CreateChild("Shared");
            for (GameModeType type : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma}) {
                Container& mode = shared.CreateChild(ToString(type));
                mode.Install<Engine::SignalBusInstaller>();
                // This instance is what tells the modes apart: the commands, TestMode and the
                // scene's ModeProbe all read their type from it.
                mode.Bind<GameModeType>().FromInstance(std::make_shared<GameModeType>(type));
                mode.BindSingle<Testing::FakeLevels>();
                mode.Bind<IEnterModeCommand>().To<NotingEnter>().AsSingle();
                mode.Bind<IExitModeCommand>().To<NotingExit>().AsSingle();
                mode.Bind<GameMode>().To<TestMode>().AsSingle();
                mode.BindSingle<ModeContextHolder>();
                // The mode's bindings live in a grandchild of the project container, and a parent
                // does not see into its children. The export makes the mode available to the
                // controller and the holder provider, which are resolved from the project.
                ExportMode(p, mode);
            }
        });
        project.Install(modes);
        project.ResolveRoots();
        project.Initialize();
        controller = project.Resolve<GameModesController>();
        // Listens on the project's bus, not on a mode's own. The active scene is noted at the
        // moment the signal fires, so the journal also proves that the new scene was active by
        // then.
        switched = project.Resolve<Engine::SignalBus>()->Subscribe<SwitchedMode>([this](const SwitchedMode& s) {
            Engine::Scene* active = Engine::SceneManager::GetActiveScene();
            journal->lines.push_back("switched " + ToString(s.From) + ">" + ToString(s.To) + " active " +
                                     (active ? active->name() : "none"));
        });
    }
    // Members are destroyed only after this body, so app is reset by hand; otherwise it would
    // still be alive while the static application and time state is cleared.
    ~GameModesTest() override {
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    // Gives null for a scene that is not loaded as well as for a missing probe, so tests assert on
    // the pointer before they read from it.
    static ModeProbe* ProbeIn(const std::string& scene) {
        Engine::Scene* s = Engine::SceneManager::GetSceneByName(scene);
        if (!s) return nullptr;
        Engine::GameObject* probe = s->Find("Probe");
        return probe ? probe->GetComponent<ModeProbe>() : nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }

    // Declared first, so the engine app exists before the constructor body registers scenes and
    // fills the container.
    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    Container project{"Project"};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<GameModesController> controller;
    // Declared last and so destroyed first, while the container and the journal its callback
    // writes to still exist.
    Engine::SignalSubscription switched;
};

// Being current and being entered are separate states: binding picks Alpha, but no command has run
// and no scene is loaded until FirstEnter.
TEST_F(GameModesTest, AfterBindingAlphaIsCurrentButNotEntered) {
    ASSERT_EQ(controller->GameModes().size(), 3u);
    EXPECT_EQ(controller->CurrentModeType(), GameModeType::Alpha);
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Alpha"), nullptr);
    EXPECT_EQ(project.Resolve<ModeContextHolderProvider>()->GetBy(GameModeType::Gamma).Container()->Name(), "Gamma");
}

// There is no mode to leave yet, so no exit line appears and the signal reports None as its
// origin.
TEST_F(GameModesTest, FirstEnterLoadsTheModeSceneInjectedFromItsContainer) {
    auto entering = controller->FirstEnter(GameModeType::Alpha);
    Frames(3);
    ASSERT_TRUE(entering.IsCompletedSuccessfully());
    EXPECT_THAT(journal->lines, ElementsAre("enter Alpha", "switched None>Alpha active Alpha"));
    ASSERT_NE(ProbeIn("Alpha"), nullptr);
    EXPECT_EQ(ProbeIn("Alpha")->injectedFrom, GameModeType::Alpha);
}

TEST_F(GameModesTest, ChangeModeExitsTheOldModeAlongsideEnteringTheNewOne) {
    auto first = controller->FirstEnter(GameModeType::Alpha);
    Frames(3);
    // Drops the lines of the first enter, so the comparison below covers the change alone.
    journal->lines.clear();

    auto change = controller->ChangeModeTo(GameModeType::Beta);
    EXPECT_EQ(controller->CurrentModeType(), GameModeType::Beta) << "current before the scene has loaded";
    EXPECT_FALSE(change.IsCompleted());
    Frames(3);
    ASSERT_TRUE(change.IsCompletedSuccessfully());
    // Both commands come before the signal, which is sent once Beta's scene is active.
    EXPECT_THAT(journal->lines, ElementsAre("exit Alpha", "enter Beta", "switched Alpha>Beta active Beta"));
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Alpha"), nullptr) << "the old scene is unloaded";
    ASSERT_NE(ProbeIn("Beta"), nullptr);
    EXPECT_EQ(ProbeIn("Beta")->injectedFrom, GameModeType::Beta);
}

// Alpha counts as current even though it was never entered, so the request is refused. The error
// travels in the returned task and is thrown only when Result is called, not by ChangeModeTo.
TEST_F(GameModesTest, ChangingToTheCurrentModeFailsAndExitsNothing) {
    auto change = controller->ChangeModeTo(GameModeType::Alpha);
    ASSERT_TRUE(change.IsFaulted());
    try {
        change.Result();
        FAIL() << "the change must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Tried to open opened mode");
    }
    // Gives work that might have been started a chance to reach the journal before it is checked
    // for being empty.
    Frames(2);
    EXPECT_TRUE(journal->lines.empty());
}

// Loading through the scene loader bypasses the controller, so Alpha stays current while Gamma's
// scene opens. The probe still gets Gamma, because the type given to the scene's ModeSceneContext
// selects the container.
TEST_F(GameModesTest, AModeSceneIsInjectedFromItsOwnModeWhateverModeIsCurrent) {
    auto load = project.Resolve<IModeSceneLoader>()->Load("Gamma");
    Frames(2);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(controller->CurrentModeType(), GameModeType::Alpha);
    ASSERT_NE(ProbeIn("Gamma"), nullptr);
    EXPECT_EQ(ProbeIn("Gamma")->injectedFrom, GameModeType::Gamma);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Gamma");
}

// None has no container. The direct lookup throws at once, while the controller reports the same
// problem through a faulted task.
TEST_F(GameModesTest, UnknownModeTypeIsAnError) {
    EXPECT_THROW(project.Resolve<ModeContextHolderProvider>()->GetBy(GameModeType::None), std::out_of_range);
    auto change = controller->ChangeModeTo(GameModeType::None);
    EXPECT_TRUE(change.IsFaulted());
}

}  // namespace
}  // namespace Veltro::Modes
