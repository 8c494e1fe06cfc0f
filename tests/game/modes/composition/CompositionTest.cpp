/*
 * Builds the game's real dependency container from its module list and checks what each mode gets
 * out of it. The fixture binds the host services to the project container, installs the modules
 * and reaches a mode through the holder that the mode exports. Most tests then compare resolved
 * objects: the same pointer means a shared service, a different one means separate state, and a
 * cast shows the class behind an interface. One test goes further and plays an Alpha level from
 * its preparation to its ending.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Modules.h"
#include "framework/ui/WindowCreator.h"
#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "game/field/checkers/AlphaGoalsLevelCompletingChecker.h"
#include "game/field/input/GameInput.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "game/field/update/FieldUpdater.h"
#include "game/field/update/PauseController.h"
#include "game/flow/commands/LevelCommands.h"
#include "game/flow/commands/LevelFlowPorts.h"
#include "game/flow/ending/LevelEndedCommands.h"
#include "game/flow/ending/LevelEndingCommands.h"
#include "game/flow/ending/LevelSteps.h"
#include "game/flow/ending/LevelEndingListener.h"
#include "game/flow/time/LevelTimeCounterController.h"
#include "game/modes/moves/ReviveController.h"
#include "game/modes/moves/TryReviveCommand.h"
#include "game/modes/start/LevelStartPorts.h"
#include "game/modes/start/LevelStartedCommands.h"
#include "game/modes/alpha/AlphaLevelData.h"
#include "game/flow/levels/Level.h"
#include "game/modes/wiring/StartPorts.h"
#include "game/modes/prepare/GoalExplanationWindow.h"
#include "game/flow/windows/HomeWindow.h"
#include "framework/ui/WindowSettings.h"
#include "game/flow/signals/LevelSignals.h"
#include "game/modes/goals/GoalController.h"
#include "game/modes/goals/GoalStyle.h"
#include "game/modes/moves/MovesController.h"
#include "game/modes/prepare/PrepareCurrentLevelCommands.h"
#include "game/modes/prepare/PreparePorts.h"
#include "platform/engine/Routine.h"
#include "game/flow/levels/Level.h"
#include "game/flow/modes/GameMode.h"
#include "game/flow/modes/ModeContext.h"
#include "game/modes/composition/GameModes.h"
#include "game/modes/composition/ModeInstallers.h"
#include "game/modes/composition/ModulesHolder.h"
#include "platform/clock/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "framework/saves/SaveData.h"
#include "framework/saves/SaveIo.h"
#include "framework/saves/Saver.h"
#include "platform/reachability/Reachability.h"
#include "platform/storage/MemoryFileSystem.h"
#include "game/field/effects/LevelPaletteSettings.h"
#include "game/flow/modes/ModesOrderController.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {
namespace {

using Engine::Di::Container;
using Modes::GameModeType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps the order of the list, which the tests rely on when they compare names or look at the
// first and last one.
std::vector<std::string> Names(const Orvane::Core::ModuleList& modules) {
    std::vector<std::string> names;
    for (const auto& m : modules) names.push_back(m->Name());
    return names;
}

TEST(ModulesHolderTest, ListsEighteenModulesInOrder) {
    EXPECT_THAT(Names(ModulesHolder::Modules()),
                ElementsAre("Game.Modes", "Orvane.Core", "Orvane.Utils", "Orvane.Wallet", "Orvane.Saves", "Orvane.Input",
                            "Orvane.Ui", "Game.LevelBased", "Orvane.DebugPanel", "Orvane.Feedbacks",
                            "Orvane.Notifications.Android", "Game.Flow", "Orvane.Analytics", "Orvane.Analytics.DebugLog",
                            "Advertising", "FakeAd", "Brakka", "Game.Proto"));
    // Compares addresses: repeated calls hand out one list, not equal copies.
    EXPECT_EQ(&ModulesHolder::Modules(), &ModulesHolder::Modules());
}

// The real project container built from the module list, as the entry scene does.
class CompositionTree : public ::testing::Test {
protected:
    // The order matters. The app and a scene come first, the log listener is in place before
    // modules are initialised so that their log line is caught, and the host services are bound
    // before the modules that may need them are installed.
    void SetUp() override {
        app_ = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Test");
        log_ = Engine::Log::Listen([this](Engine::LogLevel, std::string_view text) { lines_.emplace_back(text); });
        ModulesHolder::Initialize();
        // What the host binds: storage, clock and reachability.
        project_.Bind<Engine::IFileSystem>().FromInstance(files_);
        project_.Bind<Engine::IClock>().FromInstance(std::make_shared<Engine::TestClock>());
        project_.Bind<Orvane::Saves::SaveFolder>().FromInstance(std::make_shared<Orvane::Saves::SaveFolder>(Orvane::Saves::SaveFolder{"saves"}));
        project_.Bind<Engine::IPreferences>().FromInstance(std::make_shared<Engine::FilePreferences>(*files_, "prefs"));
        project_.Bind<Engine::IReachability>().FromInstance(std::make_shared<Engine::DesktopReachability>());
        project_.Install<Orvane::Core::ModulesInitializer>();
    }

    // Finds a mode's container through the holders exported to the project, so it works once the
    // modules are installed. It throws when no holder has the type, since a reference cannot stand
    // for nothing.
    Container& Child(Container& parent, GameModeType type) {
        for (const auto& holder : project_.ResolveAll<Modes::ModeContextHolder>())
            if (holder->Type() == type) return *holder->Container();
        (void)parent;
        throw std::logic_error("no mode container");
    }

    // Runs before the members are destroyed, so the container outlives the app and the engine's
    // shared state is already reset when it goes.
    void TearDown() override {
        app_.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    std::unique_ptr<Engine::App> app_;
    // Declared before the container, so it is destroyed after it; the preferences in the container
    // are built on this file system.
    std::shared_ptr<Engine::MemoryFileSystem> files_ = std::make_shared<Engine::MemoryFileSystem>();
    Container project_{"Project"};
    std::vector<std::string> lines_;
    // The listener writes to lines_. Declared after it, the subscription ends first and cannot
    // write to a destroyed list.
    Engine::Log::Subscription log_;
};

TEST_F(CompositionTree, DropsTheDebugModuleAndLogsTheOthers) {
    auto active = Names(Orvane::Core::ModulesInitializer::Modules());
    // One of the eighteen listed modules is dropped, which leaves 17.
    EXPECT_EQ(active.size(), 17u);
    EXPECT_THAT(active, ::testing::Not(::testing::Contains("Orvane.Analytics.DebugLog")));
    std::string expected = "<color=green>Active modules: ";
    // The separator goes before each name but the first, so the text has no trailing comma.
    for (std::size_t i = 0; i < active.size(); ++i) expected += (i ? ", " : "") + active[i];
    expected += "</color>";
    EXPECT_THAT(lines_, ::testing::Contains(expected));
    EXPECT_EQ(active.front(), "Game.Modes");
    EXPECT_EQ(active.back(), "Game.Proto");
}

// The tree has three levels: the project, one parent container below it, and the three modes as
// children of that parent.
TEST_F(CompositionTree, ModesHaveTheirOwnServicesAndShareTheParent) {
    Container& alpha = Child(project_, GameModeType::Alpha);
    Container& beta = Child(project_, GameModeType::Beta);
    Container& gamma = Child(project_, GameModeType::Gamma);
    Container* parent = alpha.Parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Parent(), &project_);
    EXPECT_EQ(beta.Parent(), parent);
    EXPECT_EQ(gamma.Parent(), parent);

    const std::vector<Container*> modes{&alpha, &beta, &gamma};
    for (Container* a : modes) {
        for (Container* b : modes) {
            // A mode compared with itself would resolve the same objects and fail the checks
            // below.
            if (a == b) continue;
            // With separate buses, a signal fired in one mode does not reach the subscribers of
            // another.
            EXPECT_NE(a->Resolve<Engine::SignalBus>(), b->Resolve<Engine::SignalBus>());
            EXPECT_NE(a->Resolve<FieldProvider>(), b->Resolve<FieldProvider>());
            EXPECT_NE(a->Resolve<LevelBased::ILevelProvider>(), b->Resolve<LevelBased::ILevelProvider>());
            EXPECT_NE(a->Resolve<Orvane::Ui::WindowCreator>(), b->Resolve<Orvane::Ui::WindowCreator>());
        }
        EXPECT_NE(a->Resolve<Engine::SignalBus>(), project_.Resolve<Engine::SignalBus>());
        EXPECT_NE(a->Resolve<Orvane::Ui::WindowCreator>(), project_.Resolve<Orvane::Ui::WindowCreator>());
        // The cell pool sits one level up, so the modes draw from a single pool and its limit
        // covers them together.
        EXPECT_EQ(a->Resolve<CellPool>(), parent->Resolve<CellPool>());
    }
    // Gamma pauses through a controller of its own, while Alpha and Beta use the one of the
    // project. Pausing the project's controller is therefore not the same as pausing Gamma's.
    EXPECT_NE(gamma.Resolve<PauseController>(), project_.Resolve<PauseController>());
    EXPECT_EQ(alpha.Resolve<PauseController>(), project_.Resolve<PauseController>());
    EXPECT_EQ(beta.Resolve<PauseController>(), project_.Resolve<PauseController>());
    EXPECT_EQ(parent->Resolve<CellPool>()->MaximumRetained(), SharedCellPoolSize);
}

TEST_F(CompositionTree, ExportsEveryModeIntoTheProject) {
    std::vector<GameModeType> modes, holders;
    for (const auto& mode : project_.ResolveAll<Modes::GameMode>()) modes.push_back(mode->Type());
    for (const auto& holder : project_.ResolveAll<Modes::ModeContextHolder>()) holders.push_back(holder->Type());
    // The order counts as well as the content, because both lists must come out as Alpha, Beta,
    // Gamma.
    EXPECT_THAT(modes, ElementsAre(GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma));
    EXPECT_THAT(holders, ElementsAre(GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma));
    // Index 2 is Gamma. The project returns the very object that the mode's own container holds,
    // not a second one made for the export.
    EXPECT_EQ(project_.ResolveAll<Modes::GameMode>()[2], Child(project_, GameModeType::Gamma).Resolve<Modes::GameMode>());
}

TEST_F(CompositionTree, EachModeHasItsOwnFieldServices) {
    Container& alpha = Child(project_, GameModeType::Alpha);
    Container& beta = Child(project_, GameModeType::Beta);
    Container& gamma = Child(project_, GameModeType::Gamma);
    const std::vector<Container*> modes{&alpha, &beta, &gamma};
    for (Container* mode : modes) {
        SCOPED_TRACE(mode->Name());
        auto updater = mode->Resolve<FieldUpdater>();
        ASSERT_NE(updater, nullptr);
        // A second resolve must return the same updater; otherwise stopping the field through one
        // reference would leave another one running.
        EXPECT_EQ(mode->Resolve<FieldUpdater>(), updater);
        EXPECT_FALSE(updater->IsUpdatingField());
        ASSERT_NE(mode->Resolve<ScoreManager>(), nullptr);
        // Resolved anew for this check, with no level started, so the score is still at its
        // initial value.
        EXPECT_EQ(mode->Resolve<ScoreManager>()->CurrentValue, 0);
        // Several listeners share one interface, and the string id tells them apart. A change to
        // an id where it is bound has to be made here too.
        for (std::string id : {"FieldUpdater", "LevelFailingChecker"})
            EXPECT_NE(mode->Resolve<LevelBased::ILevelEndingListener>(id), nullptr) << id;
        // Routines are shared: the runner comes from the common parent and not from the mode.
        EXPECT_EQ(mode->Resolve<Engine::RoutineRunner>(), alpha.Parent()->Resolve<Engine::RoutineRunner>());
    }
    for (Container* mode : {&alpha, &beta}) {
        SCOPED_TRACE(mode->Name());
        ASSERT_NE(mode->Resolve<GameBlockSpawner>(), nullptr);
        ASSERT_NE(mode->Resolve<GameInput>(), nullptr);
        // Block input is off after wiring. It is switched on later, through the gate or the start
        // sequence.
        EXPECT_FALSE(mode->Resolve<GameInput>()->IsEnabled);
        EXPECT_NE(mode->Resolve<LevelBased::ILevelEndingListener>("GameInput"), nullptr);
        EXPECT_FALSE(mode->HasBinding<GammaBlockSpawner>());
    }
    ASSERT_NE(gamma.Resolve<GammaBlockSpawner>(), nullptr);
    // The spawners exclude each other: Gamma has its own kind and no binding for the one that
    // Alpha and Beta use.
    EXPECT_FALSE(gamma.HasBinding<GameBlockSpawner>());
    // The loops above look at one mode at a time, so these pairs show that the modes do not share
    // their instances.
    EXPECT_NE(alpha.Resolve<FieldUpdater>(), beta.Resolve<FieldUpdater>());
    EXPECT_NE(alpha.Resolve<ScoreManager>(), gamma.Resolve<ScoreManager>());
    EXPECT_NE(alpha.Resolve<GameInput>(), beta.Resolve<GameInput>());
}

TEST_F(CompositionTree, EachModeHasItsOwnPrepareCommand) {
    Container& alpha = Child(project_, GameModeType::Alpha);
    Container& beta = Child(project_, GameModeType::Beta);
    Container& gamma = Child(project_, GameModeType::Gamma);
    // The interface is the same in the three modes, so the cast is what tells whether the right
    // command is bound. It gives null for another class.
    EXPECT_NE(std::dynamic_pointer_cast<PrepareCurrentLevelCommandAlpha>(alpha.Resolve<LevelBased::IPrepareCurrentLevelCommand>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PrepareCurrentLevelCommandBeta>(beta.Resolve<LevelBased::IPrepareCurrentLevelCommand>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PrepareCurrentLevelCommandGamma>(gamma.Resolve<LevelBased::IPrepareCurrentLevelCommand>()), nullptr);
    for (Container* mode : {&alpha, &beta, &gamma}) {
        SCOPED_TRACE(mode->Name());
        EXPECT_NE(mode->Resolve<LevelBased::SkippingHomeCommand>(), nullptr);
    }
    for (Container* mode : {&alpha, &beta}) {
        // The gate and the input are resolved separately, and switching the gate both ways shows
        // that it acts on the mode's own input object.
        auto gate = mode->Resolve<IBlockInputGate>();
        gate->SetBlockInputEnabled(true);
        EXPECT_TRUE(mode->Resolve<GameInput>()->IsEnabled);
        gate->SetBlockInputEnabled(false);
        EXPECT_FALSE(mode->Resolve<GameInput>()->IsEnabled);
    }
    // Gamma has no gate of this kind, so code shared by the modes must not resolve it without
    // asking first.
    EXPECT_FALSE(gamma.HasBinding<IBlockInputGate>());
}

TEST_F(CompositionTree, EachModeHasItsEndingListeners) {
    Container& alpha = Child(project_, GameModeType::Alpha);
    Container& beta = Child(project_, GameModeType::Beta);
    Container& gamma = Child(project_, GameModeType::Gamma);
    for (Container* mode : {&alpha, &beta, &gamma}) {
        SCOPED_TRACE(mode->Name());
        for (std::string id : {"LevelTimeCounter", "Feedbacks"})
            EXPECT_NE(mode->Resolve<LevelBased::ILevelEndingListener>(id), nullptr) << id;
        auto counter = mode->Resolve<LevelBased::ITimeCounterController>();
        // Compares addresses, because two counters at the same value would look equal although
        // they are separate. If both were one object, pausing play time would pause the total time
        // too.
        EXPECT_NE(&counter->GamePlayTimeCounter(), &counter->TotalTimeCounter());
    }
    EXPECT_NE(alpha.Resolve<LevelBased::ITimeCounterController>(), beta.Resolve<LevelBased::ITimeCounterController>());
    EXPECT_NE(std::dynamic_pointer_cast<ReviveControllerAlpha>(alpha.Resolve<ReviveController>()), nullptr);
    // Beta has a revive controller too, as its Revive listener below shows, but not the Alpha one.
    EXPECT_EQ(std::dynamic_pointer_cast<ReviveControllerAlpha>(beta.Resolve<ReviveController>()), nullptr);
    for (Container* mode : {&alpha, &beta})
        EXPECT_NE(mode->Resolve<LevelBased::ILevelEndingListener>("Revive"), nullptr) << mode->Name();
    EXPECT_FALSE(gamma.HasBinding<ReviveController>());
    EXPECT_NE(alpha.Resolve<LevelBased::ITryReviveCommand>(), nullptr);
    // There are two interfaces with this name, this one and one in LevelBased. The other is
    // compared with the revive controller next.
    EXPECT_NE(alpha.Resolve<IReviveOffer>(), nullptr);
    // The flow asks the revive controller.
    EXPECT_EQ(alpha.Resolve<LevelBased::IReviveOffer>()->CanRevive(), alpha.Resolve<ReviveController>()->CanRevive());
    // Beta has a revive controller without the command to try a revive, so the two bindings do not
    // come as a pair.
    EXPECT_FALSE(beta.HasBinding<LevelBased::ITryReviveCommand>());
    EXPECT_NE(beta.Resolve<IGravityRamp>(), nullptr);
    EXPECT_NE(alpha.Resolve<ILevelStartField>(), beta.Resolve<ILevelStartField>());
    // Gamma starts its levels on another kind of field object, behind the same interface.
    EXPECT_NE(std::dynamic_pointer_cast<ShapedFieldStartField>(gamma.Resolve<ILevelStartField>()), nullptr);
    // The ramp is also bound as an ending listener, which is how the end of a level can reach it
    // and stop it.
    EXPECT_NE(beta.Resolve<LevelBased::ILevelEndingListener>("GravityRamp"), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LevelBased::LevelEndingCommandAlpha>(alpha.Resolve<LevelBased::ILevelEndingCommand>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LevelBased::LevelEndingCommandBeta>(beta.Resolve<LevelBased::ILevelEndingCommand>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LevelBased::LevelEndingCommandGamma>(gamma.Resolve<LevelBased::ILevelEndingCommand>()), nullptr);
    // The scene's drag-and-drop input is not registered here: its listener lets go of nothing.
    for (std::string id : {"GameInput", "LevelFailingChecker", "FieldUpdater"}) {
        auto listener = gamma.Resolve<LevelBased::ILevelEndingListener>(id);
        // A missing listener ends the test here, before the call through the pointer.
        ASSERT_NE(listener, nullptr) << id;
        // No level has been prepared at this point, so the listeners have to cope with an ending
        // that has nothing to let go of.
        EXPECT_NO_THROW(listener->OnLevelEnding()) << id;
    }
}

// Resolving a command also builds what it depends on, so these checks fail when a port that one of
// them needs is not bound.
TEST_F(CompositionTree, EachModeHasItsWindowPortsAndFlowCommands) {
    Container& alpha = Child(project_, GameModeType::Alpha);
    Container& beta = Child(project_, GameModeType::Beta);
    Container& gamma = Child(project_, GameModeType::Gamma);
    for (Container* mode : {&alpha, &beta, &gamma}) {
        SCOPED_TRACE(mode->Name());
        EXPECT_NE(mode->Resolve<LevelBased::ILevelResultWindows>(), nullptr);
        EXPECT_NE(mode->Resolve<LevelBased::IHomeWindowOpener>(), nullptr);
        EXPECT_NE(mode->Resolve<LevelBased::ILevelEndedCommand>(), nullptr);
        EXPECT_NE(mode->Resolve<LevelBased::SwitchingToHomeCommand>(), nullptr);
        EXPECT_NE(mode->Resolve<LevelBased::LevelCompletedCommand>(), nullptr);
        EXPECT_NE(mode->Resolve<LevelBased::LevelFailedCommand>(), nullptr);
        // Nothing is open: the in-level window closes nothing.
        EXPECT_FALSE(mode->Resolve<LevelBased::IGameWindowControl>()->TryClose());
    }
    // Each window control has to close the window of its own mode, so the modes must not share
    // one.
    EXPECT_NE(alpha.Resolve<LevelBased::IGameWindowControl>(), beta.Resolve<LevelBased::IGameWindowControl>());
    EXPECT_NE(std::dynamic_pointer_cast<LevelBased::LevelEndedCommandAlpha>(alpha.Resolve<LevelBased::ILevelEndedCommand>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LevelBased::LevelEndedCommandBeta>(beta.Resolve<LevelBased::ILevelEndedCommand>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LevelBased::LevelEndedCommandGamma>(gamma.Resolve<LevelBased::ILevelEndedCommand>()), nullptr);
    // Beta stands for the flow commands here; they are resolved to show that their dependencies
    // are complete.
    EXPECT_NE(beta.Resolve<LevelBased::LevelCompletingCommand>(), nullptr);
    EXPECT_NE(beta.Resolve<LevelBased::LevelFailingCommandBeta>(), nullptr);
    EXPECT_NE(beta.Resolve<LevelBased::LevelRestartingCommand>(), nullptr);
}

TEST_F(CompositionTree, AlphaHasGoalsAndMoves) {
    Container& alpha = Child(project_, GameModeType::Alpha);
    auto goals = alpha.Resolve<GoalController>();
    ASSERT_NE(goals, nullptr);
    // The class and its interface lead to one object. With two, the goal set through one would be
    // missing in the other.
    EXPECT_EQ(alpha.Resolve<IGoalController>(), std::static_pointer_cast<IGoalController>(goals));
    // There is no goal until a level is prepared; the test that skips home shows it being filled.
    EXPECT_EQ(goals->Goal(), nullptr);
    EXPECT_NE(alpha.Resolve<GoalStyleProvider>(), nullptr);
    EXPECT_NE(alpha.Resolve<MovesController>(), nullptr);
    EXPECT_NE(alpha.Resolve<AlphaGoalsLevelCompletingChecker>(), nullptr);
    for (std::string id : {"Goal", "Moves", "CompletingChecker"})
        EXPECT_NE(alpha.Resolve<LevelBased::ILevelEndingListener>(id), nullptr) << id;
    // Goals and moves belong to Alpha alone, so the other two must have no binding for them.
    for (GameModeType type : {GameModeType::Beta, GameModeType::Gamma}) {
        EXPECT_FALSE(Child(project_, type).HasBinding<GoalController>());
        EXPECT_FALSE(Child(project_, type).HasBinding<MovesController>());
    }
}

TEST_F(CompositionTree, SkippingHomePreparesAnAlphaLevel) {
    // Roots are created before they are initialised, and both come before the signal is fired,
    // because the signal needs its subscribers in place.
    project_.ResolveRoots();
    project_.Initialize();
    Container& alpha = Child(project_, GameModeType::Alpha);
    // A first run: every saveable, the level and the skin among them, takes its initial record.
    alpha.Resolve<LevelBased::IPrepareCurrentLevelCommand>();
    // The resolve above throws its result away; it is there to build the command and what it
    // depends on before this load hands out the records.
    project_.Resolve<Orvane::Saves::ISaver>()->LoadFromSave(Orvane::Saves::InitialSaveData{});
    auto fields = alpha.Resolve<FieldProvider>();
    // Empty before the signal, so a field found later must come from the preparation.
    ASSERT_EQ(fields->Field, nullptr);
    int started = 0;
    // The subscription is kept in a variable so that the counter is still connected while the
    // frames run.
    auto startedSubscription = alpha.Resolve<Engine::SignalBus>()->Subscribe<LevelStarted>([&] { ++started; });
    alpha.Resolve<Engine::SignalBus>()->Fire<SkippingHome>();
    // The preparation goes on over frames, so its results are read after a few of them and not
    // right after the signal.
    app_->RunFrames(3);
    ASSERT_NE(fields->Field, nullptr);
    // Exactly one start: a second would mean that the signal was handled twice.
    EXPECT_EQ(started, 1);
    EXPECT_NE(alpha.Resolve<GoalController>()->Goal(), nullptr);
    // The checker must not report the new level as completed already.
    EXPECT_FALSE(alpha.Resolve<AlphaGoalsLevelCompletingChecker>()->WasFired());
    // The next block is ready in the spawner, while the field itself has no block until the start
    // sequence spawns one.
    EXPECT_NE(alpha.Resolve<GameBlockSpawner>()->NextBlock(), nullptr);
    // The signal went to Alpha's bus, so Beta must not have prepared a field.
    EXPECT_EQ(Child(project_, GameModeType::Beta).Resolve<FieldProvider>()->Field, nullptr);

    // The start sequence's field side: the first block, the block input and the field loop.
    auto start = alpha.Resolve<ILevelStartField>();
    start->SetupView();
    // The view is set up without spawning, so the block found after the next call comes from that
    // call.
    ASSERT_EQ(fields->Field->Block(), nullptr);
    start->SpawnFirstBlock();
    EXPECT_NE(fields->Field->Block(), nullptr);
    start->SetBlockInputEnabled(true);
    EXPECT_TRUE(alpha.Resolve<GameInput>()->IsEnabled);
    // Starts the field loop last, when the field has a block and the input is on.
    start->StartPlay();
    EXPECT_TRUE(alpha.Resolve<FieldUpdater>()->IsUpdatingField());

    // The ending step lets go of the level: the play time stops, the field loop too.
    auto& playTime = alpha.Resolve<LevelBased::ITimeCounterController>()->GamePlayTimeCounter();
    // The counter has to be running first, or the check after the ending would prove nothing.
    EXPECT_FALSE(playTime.IsPaused());
    auto ending = alpha.Resolve<LevelBased::ILevelEndingCommand>()->Execute();
    // The command completes within the call, with no frame run in between, so its effects can be
    // read at once.
    EXPECT_TRUE(ending.IsCompletedSuccessfully());
    EXPECT_TRUE(playTime.IsPaused());
    EXPECT_FALSE(alpha.Resolve<FieldUpdater>()->IsUpdatingField());
}

TEST_F(CompositionTree, EveryWindowCreatorKnowsTheGameWindows) {
    project_.ResolveRoots();
    project_.Initialize();
    // Four owners are checked: the project and the three modes.
    std::vector<Container*> owners{&project_};
    for (GameModeType type : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma})
        owners.push_back(&Child(project_, type));
    for (Container* owner : owners) {
        SCOPED_TRACE(owner->Name());
        auto settings = owner->Resolve<Orvane::Ui::WindowSettings>();
        // Validation comes before the lookups, which throw if a window type is missing.
        EXPECT_NO_THROW(settings->Validate());
        EXPECT_EQ(settings->Windows.at(typeid(HomeWindow)).path, "Windows/HomeWindow");
        EXPECT_EQ(settings->Windows.at(typeid(GoalExplanationWindow)).path, "Windows/GoalExplanationWindow");
        // The two members differ just in their first letter: one is looked up by type, the other
        // holds the entries. Equal sizes mean that no entry got lost, for example because two
        // entries had the same type.
        EXPECT_EQ(settings->Windows.size(), settings->windows.size());
    }
    // The same content, but in separate objects, so changing the settings of one owner leaves the
    // other's alone.
    EXPECT_NE(project_.Resolve<Orvane::Ui::WindowSettings>(), Child(project_, GameModeType::Alpha).Resolve<Orvane::Ui::WindowSettings>());
}

TEST_F(CompositionTree, EveryModeHasItsLevelStartedCommand) {
    Container& alpha = Child(project_, GameModeType::Alpha);
    Container& beta = Child(project_, GameModeType::Beta);
    Container& gamma = Child(project_, GameModeType::Gamma);
    EXPECT_NE(alpha.Resolve<LevelStartedCommandAlpha>(), nullptr);
    EXPECT_NE(beta.Resolve<LevelStartedCommandBeta>(), nullptr);
    EXPECT_NE(alpha.Resolve<ILevelStartScreens>(), beta.Resolve<ILevelStartScreens>());
    // No countdown view and no ads provider are registered: those steps complete at once.
    for (Container* mode : {&alpha, &beta}) {
        SCOPED_TRACE(mode->Name());
        auto screens = mode->Resolve<ILevelStartScreens>();
        // Asked right after the call, with no frame run, so a step that waited for anything would
        // fail here.
        EXPECT_TRUE(screens->CountDown().IsCompletedSuccessfully());
        EXPECT_TRUE(screens->TryShowInterstitial().IsCompletedSuccessfully());
    }
    EXPECT_NE(gamma.Resolve<LevelStartedCommandGamma>(), nullptr);
    EXPECT_NE(gamma.Resolve<ILevelStartScreens>(), beta.Resolve<ILevelStartScreens>());
}

// After the last authored level the goal mode replays levels 14 to 30 in a seeded order,
// each group of them once, instead of the last level for ever.
TEST_F(CompositionTree, AlphaLevelsGoOnInRandomGroupsAfterTheLastAuthoredLevel) {
    auto levels = Child(project_, GameModeType::Alpha).Resolve<LevelBased::IModeLevelProvider<AlphaLevelData>>();
    // The last authored level still has its own config, so the replay begins at 31 and not before.
    EXPECT_EQ(levels->GetLevelByNumber(30)->Config()->LevelId(), "30");
    std::set<std::string> group;
    // Levels 31 to 47 are 17 numbers, as many as the ids 14 to 30. If the set ends up with all 17
    // ids, none was repeated.
    for (int n = 31; n <= 47; ++n) {
        auto level = levels->GetLevelByNumber(n);
        group.insert(level->Config()->LevelId());
        // The authored run is the first attempt, so a level from the first replayed group is the
        // second.
        EXPECT_EQ(level->Config()->AttemptNumber(), 2) << n;
    }
    std::set<std::string> expected;
    for (int id = 14; id <= 30; ++id) expected.insert(std::to_string(id));
    // Sets ignore order, so the test does not depend on how the seed shuffles the group.
    EXPECT_EQ(group, expected);
    // 47 closes the first group, so 48 opens the next one and the attempt goes up to 3.
    EXPECT_EQ(levels->GetLevelByNumber(48)->Config()->AttemptNumber(), 3);
}

TEST_F(CompositionTree, EveryModeHasTheLevelPalettesOfTheTotalLevel) {
    for (GameModeType type : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma}) {
        SCOPED_TRACE(Modes::ToString(type));
        Container& mode = Child(project_, type);
        auto palettes = mode.Resolve<LevelPaletteSettings>();
        ASSERT_NE(palettes, nullptr);
        // One palette object per mode, so a colour change seen through one reference is seen
        // through the others.
        EXPECT_EQ(mode.Resolve<LevelPaletteSettings>(), palettes);
        // Stops when the asset gave no order, since the index lookups below need its data.
        ASSERT_FALSE(palettes->Data().mainModesOrder.empty()) << "read from the shipped asset";
        auto order = mode.Resolve<Modes::ModesOrderController>();
        for (int level : {1, 4, 11}) {
            // Moves the mode order to the level without touching the palettes. The palettes must
            // follow by themselves when they are read next.
            order->MoveToLevel(level);
            // The index is computed from the level and then used on the raw data, so the expected
            // colour is found by a second path and not by the call under test.
            const auto index = static_cast<std::size_t>(palettes->GetPaletteIndexBy(level));
            EXPECT_EQ(palettes->CurrentColorIds().gradientColorId,
                      palettes->Data().levelColorPaletteIdsSettings.at(index).gradientColorId)
                << "follows the total level " << level;
            // Having an id is not enough; the colours behind it have to be found too.
            EXPECT_NO_THROW(palettes->GetGradientColors());
        }
    }
}

// A missing or circular dependency in a root shows up as an exception while the tree is built.
// Initialising comes second, because it works on the objects that the first step made.
TEST_F(CompositionTree, ResolvesAndInitialisesTheWholeTree) {
    EXPECT_NO_THROW(project_.ResolveRoots());
    EXPECT_NO_THROW(project_.Initialize());
}

}  // namespace
}  // namespace Veltro::Granulo
