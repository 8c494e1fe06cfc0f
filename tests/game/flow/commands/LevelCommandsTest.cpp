/*
 * Fires level signals on the buses of two modes, Alpha and Beta, and checks which life-cycle steps
 * follow and in what order. Each mode gets a child container in which the bound commands work on
 * fakes that finish at once unless a test holds them back. The fakes of both modes write to one
 * shared journal, mode name first, so a chain of commands reads as a list of strings. A test fires
 * a signal, runs frames where a delay is involved, and empties the journal after each stage.
 * Pending and current level numbers are checked separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/executable/Executable.h"
#include "game/flow/commands/LevelLifeCycleBindings.h"
#include "game/flow/levels/Level.h"
#include "game/flow/modes/GameMode.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/startup/Splash.h"
#include "platform/signals/SignalInstaller.h"
#include "tests/game/field/input/FakeInputProvider.h"
#include "tests/platform/tasks/TasksTestSupport.h"

namespace Veltro::LevelBased {
namespace {

using Engine::Di::Container;
using Modes::GameModeType;
using Journal = std::vector<std::string>;
using Button = LevelCompleteButtonPressedCheck::ButtonPressed;

// Copies share the journal through the pointer, which is also why a const Note can append to it.
struct Noter {
    std::shared_ptr<Journal> journal;
    std::string mode;
    void Note(const std::string& line) const { journal->push_back(mode + ":" + line); }
};

struct Levels final : ILevelSwitcher, ILevelProvider {
    // Counts from the pending level, not the current one: two calls without an apply go from 4 to
    // 6.
    void MoveToNext() override { ++pending; }
    void MoveTo(int n) override { pending = n; }
    void ApplyPendingLevel() override { current = pending; }
    int CurrentLevelNumber() const override { return current; }
    int PendingLevelNumber() const override { return pending; }
    // Throws, so a command that reads a level config through this fake fails loudly instead of
    // getting made-up data.
    const ILevelConfig<>& CurrentLevelConfig() const override { throw std::logic_error("no configs"); }
    int current = 4;
    int pending = 4;
};

struct Ending final : ILevelEndingCommand, Noter {
    explicit Ending(Noter n) : Noter(std::move(n)) {}
    Engine::Task<void> Execute() override {
        Note("ending");
        return Engine::CompletedTask();
    }
};
struct Ended final : ILevelEndedCommand, Noter {
    Ended(Noter n, std::shared_ptr<Levels> l) : Noter(std::move(n)), levels(std::move(l)) {}
    Engine::Task<void> Execute() override {
        Note("ended");
        // This is the step that turns pending into current, so a test can tell from the current
        // number whether the ended step has run.
        levels->ApplyPendingLevel();
        return Engine::CompletedTask();
    }
    std::shared_ptr<Levels> levels;
};
// Each run waits for its own release when gated.
struct Prepare final : IPrepareCurrentLevelCommand, Noter {
    explicit Prepare(Noter n) : Noter(std::move(n)) {}
    Engine::Task<void> Execute() override {
        Note("prepare");
        if (!gated) return Engine::CompletedTask();
        // Each gated run adds its own source, so gates[i] releases run i, counted from 0 since
        // gating was switched on.
        gates.emplace_back();
        return gates.back().Task();
    }
    bool gated = false;
    std::vector<Engine::TaskCompletionSource<>> gates;
};
// Handed to the bindings as a type, not an instance, so the container builds it and supplies its
// Noter as a dependency.
struct Started final : Orvane::Executable::Command {
    using Inject = Engine::Di::Deps<Noter>;
    explicit Started(std::shared_ptr<Noter> n) : noter(std::move(n)) {}
    Engine::Task<void> Execute() override {
        noter->Note("started");
        return Engine::CompletedTask();
    }
    std::shared_ptr<Noter> noter;
};
struct Windows final : ILevelResultWindows, IHomeWindowOpener, Noter {
    explicit Windows(Noter n) : Noter(std::move(n)) {}
    void OpenLevelCompletingWindow() override { Note("completing window"); }
    void OpenLevelFailingWindow() override { Note("failing window"); }
    // The line carries two mode names: the prefix is the mode whose container supplied the window,
    // the suffix the mode it was opened for. They differ in "Beta:home window in Alpha".
    void OpenHomeWindow(Modes::GameMode& mode) override { Note("home window in " + mode.ModeName()); }
};
struct Splash final : Granulo::ISplash, Orvane::Utils::IProvider<Granulo::ISplash>, Noter {
    explicit Splash(Noter n) : Noter(std::move(n)) {}
    Engine::Task<void> Show() override {
        Note("splash shown");
        return Engine::CompletedTask();
    }
    Engine::Task<void> Remove() override {
        Note("splash removed");
        return Engine::CompletedTask();
    }
    // Instance is const but has to hand out a mutable splash. The cast is well defined because
    // MakeMode creates the object as non-const.
    Granulo::ISplash* Instance() const override { return const_cast<Splash*>(this); }
};
struct Revive final : ITryReviveCommand, IReviveOffer, ILevelLostReport, Noter {
    explicit Revive(Noter n) : Noter(std::move(n)) {}
    // The journal line depends on offered and the result on revives, so the call leaves a trace
    // even when no revive is on offer.
    Engine::Task<bool> Execute() override {
        Note(offered ? "revive window" : "no revive");
        co_return revives;
    }
    bool CanRevive() const override { return offered; }
    void OnLevelFailing() override { Note("lost report"); }
    bool offered = false;
    bool revives = false;
};

class TestMode final : public Modes::GameMode {
public:
    // The same fake fills both level arguments of the base. The other collaborators are null, so a
    // test must not reach a GameMode path that uses them.
    TestMode(GameModeType type, std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<Levels> levels)
        : GameMode(std::move(bus), nullptr, nullptr, nullptr, levels, levels, nullptr), type_(type) {}
    GameModeType Type() const override { return type_; }
    Engine::Task<void> Enter() override { return Engine::CompletedTask(); }
    Engine::Task<void> Exit() override { return Engine::CompletedTask(); }

private:
    GameModeType type_;
};

// Alpha and Beta mode containers with their life-cycle commands over noting fakes;
// frames of 0.1 s.
class LevelCommandsTest : public ::TasksTesting::LoopFixture {
protected:
    // The handles a test needs to set up or inspect one mode. The container pointer does not own
    // anything: it refers to the child that project.CreateChild returned.
    struct Mode {
        Container* container;
        std::shared_ptr<Levels> levels;
        std::shared_ptr<Prepare> prepare;
        std::shared_ptr<Revive> revive;
        std::shared_ptr<Granulo::Testing::FakeInputProvider> input;
        std::shared_ptr<LevelCompleteButtonPressedCheck> button;
        std::shared_ptr<Engine::SignalBus> Bus() const { return container->Resolve<Engine::SignalBus>(); }
    };

    // Both modes are bound before the controller exists, because the controller's mode list needs
    // their buses. SwitchedMode is declared on the project bus before the controller receives that
    // bus.
    LevelCommandsTest() {
        project.Install<Engine::SignalBusInstaller>();
        project.Resolve<Engine::SignalBus>()->DeclareSignal<Modes::SwitchedMode>();
        alpha = MakeMode<LevelFailingCommandAlpha>("Alpha");
        beta = MakeMode<LevelFailingCommandBeta>("Beta");
        std::vector<std::shared_ptr<Modes::GameMode>> modes{
            std::make_shared<TestMode>(GameModeType::Alpha, alpha.Bus(), alpha.levels),
            std::make_shared<TestMode>(GameModeType::Beta, beta.Bus(), beta.levels)};
        gameModes = std::make_shared<Modes::GameModesController>(modes, project.Resolve<Engine::SignalBus>());
        gameModes->Initialize();
    }

    template <class TFailing>
    Mode MakeMode(const std::string& name) {
        // The child installs a bus of its own, which keeps a signal fired in one mode away from
        // the commands of the other.
        Container& c = project.CreateChild(name);
        c.Install<Engine::SignalBusInstaller>();
        Granulo::DeclareModeLevelSignals(c);
        Noter noter{journal, name};
        Mode m{&c,
               std::make_shared<Levels>(),
               std::make_shared<Prepare>(noter),
               std::make_shared<Revive>(noter),
               std::make_shared<Granulo::Testing::FakeInputProvider>(),
               std::make_shared<LevelCompleteButtonPressedCheck>()};
        auto windows = std::make_shared<Windows>(noter);
        c.Bind<Noter>().FromInstance(std::make_shared<Noter>(noter));
        c.Bind<Orvane::Input::IInputProvider>().FromInstance(m.input);
        c.Bind<ILevelSwitcher>().FromInstance(m.levels);
        c.Bind<LevelBasedSettings<>>().FromInstance(std::make_shared<LevelBasedSettings<>>());
        c.Bind<ILevelEndingCommand>().FromInstance(std::make_shared<Ending>(noter));
        c.Bind<ILevelEndedCommand>().FromInstance(std::make_shared<Ended>(noter, m.levels));
        c.Bind<IPrepareCurrentLevelCommand>().FromInstance(m.prepare);
        c.Bind<ILevelResultWindows, IHomeWindowOpener>().FromInstance(windows);
        c.Bind<SplashProvider>().FromInstance(std::make_shared<Splash>(noter));
        c.Bind<ITryReviveCommand, IReviveOffer, ILevelLostReport>().FromInstance(m.revive);
        c.Bind<LevelCompleteButtonPressedCheck>().FromInstance(m.button);
        // Bound through a method because gameModes is still null while MakeMode runs. An instance
        // binding would be given that null; the lambda reads the member when it is called, which
        // must be after the constructor has set it.
        c.Bind<Modes::GameModesController>().FromMethod([this](Container&) { return gameModes; });
        // Apart from the name, TFailing is the one thing in which the setups of the two modes
        // differ.
        BindLevelLifeCycleCommands<Started, TFailing>(c);
        return m;
    }
    template <class S>
    static void Fire(const Mode& m) {
        m.Bus()->Fire(S{});
    }
    // Adding 0.5 rounds to the nearest frame. In doubles 0.6 / 0.1 comes out just below 6, so
    // plain truncation would run 5 frames instead of 6.
    void Seconds(double s) { steps.RunFrames(static_cast<int>(s / 0.1 + 0.5)); }
    // Reading also empties, so each expectation covers just the lines since the last Take. The
    // vector is cleared in place because the fakes hold pointers to it.
    Journal Take() {
        Journal lines = *journal;
        journal->clear();
        return lines;
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Container project{"Project"};
    Mode alpha, beta;
    std::shared_ptr<Modes::GameModesController> gameModes;
    // The frame length has to match the 0.1 in Seconds.
    Engine::FrameStepper steps{loop, 0.1};
};

TEST_F(LevelCommandsTest, SkippingHomePreparesThenStartsAndEveryFireIsItsOwnRun) {
    Fire<Granulo::SkippingHome>(alpha);
    EXPECT_EQ(Take(), (Journal{"Alpha:prepare", "Alpha:started"}));

    // From here on prepare stays unfinished until its gate is set, which shows whether a second
    // signal queues behind the first or runs beside it.
    alpha.prepare->gated = true;
    Fire<Granulo::SkippingHome>(alpha);
    Fire<Granulo::SkippingHome>(alpha);
    EXPECT_EQ(Take(), (Journal{"Alpha:prepare", "Alpha:prepare"})) << "the second fire does not wait for the first";
    // The later run is released first. No frame passes before the check, so each started line has
    // to follow straight from SetResult.
    alpha.prepare->gates[1].SetResult();
    alpha.prepare->gates[0].SetResult();
    EXPECT_EQ(Take(), (Journal{"Alpha:started", "Alpha:started"}));
    EXPECT_TRUE(beta.prepare->gates.empty()) << "another mode's bus starts nothing here";
}

TEST_F(LevelCommandsTest, CompletingEndsTheLevelAndOpensTheWindowAfterTheDelay) {
    // Switched on first, so that finding it off afterwards proves the command did it.
    alpha.input->enabled = true;
    Fire<Granulo::LevelCompleting>(alpha);
    EXPECT_FALSE(alpha.input->enabled);
    EXPECT_EQ(alpha.levels->pending, 5);
    EXPECT_EQ(alpha.levels->current, 4) << "current only after the result control";
    EXPECT_EQ(Take(), (Journal{"Alpha:ending"}));
    // Brackets the delay: nothing after 4 frames, the window by the sixth.
    Seconds(0.4);
    EXPECT_TRUE(journal->empty());
    Seconds(0.2);
    EXPECT_EQ(Take(), (Journal{"Alpha:completing window"}));
}

TEST_F(LevelCommandsTest, CompletedGoesToTheNextLevelOrHomeAsTheControlChose) {
    // LevelCompleting is not fired here, so the test sets the pending level that it would have
    // left behind.
    alpha.levels->pending = 5;
    Fire<Granulo::LevelCompleted>(alpha);
    EXPECT_EQ(alpha.levels->current, 5);
    EXPECT_EQ(Take(), (Journal{"Alpha:ended", "Alpha:prepare", "Alpha:started"}));

    // With no button set, the first run went on to the next level. Homepage takes the other
    // branch: no prepare or started, and the splash goes before the home window opens.
    alpha.button->SetButtonPressed(Button::Homepage);
    Fire<Granulo::LevelCompleted>(alpha);
    EXPECT_EQ(Take(), (Journal{"Alpha:ended", "Alpha:splash removed", "Alpha:home window in Alpha"}));
}

// One outcome of an Alpha failure: whether a revive is offered, whether it succeeds, and the full
// journal that has to result.
struct AlphaFailCase {
    const char* name;
    bool offered;
    bool revives;
    Journal expected;
};

class AlphaFailing : public LevelCommandsTest, public ::testing::WithParamInterface<AlphaFailCase> {};

TEST_P(AlphaFailing, RevivesReportsOrEndsTheLevel) {
    alpha.revive->offered = GetParam().offered;
    alpha.revive->revives = GetParam().revives;
    Fire<Granulo::LevelFailing>(alpha);
    // One second is 10 frames, past the window delay, so a window that should stay closed would
    // show up in the journal too.
    Seconds(1.0);
    EXPECT_EQ(Take(), GetParam().expected);
    EXPECT_EQ(alpha.levels->pending, 4) << "a failed goal level is played again";
}

// The cases differ in where the chain stops: a revive ends it after the revive window, a refusal
// after the lost report, and without an offer it runs on to the failing window. The lambda makes
// the name part of the test name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    LevelCommands, AlphaFailing,
    ::testing::Values(AlphaFailCase{"Revived", true, true, {"Alpha:revive window"}},
                      // The refused window's own retry and home controls go on.
                      AlphaFailCase{"Refused", true, false, {"Alpha:revive window", "Alpha:lost report"}},
                      AlphaFailCase{"NotOffered",
                                    false,
                                    false,
                                    {"Alpha:no revive", "Alpha:lost report", "Alpha:ending", "Alpha:failing window"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike Alpha, Beta moves on even after a failure: pending goes from 4 to 5 at once, and no
// revive or lost report appears.
TEST_F(LevelCommandsTest, BetaFailingAdvancesEndsAndOpensTheFailingWindowAfterTheDelay) {
    Fire<Granulo::LevelFailing>(beta);
    EXPECT_EQ(beta.levels->pending, 5);
    EXPECT_EQ(Take(), (Journal{"Beta:ending"}));
    Seconds(0.6);
    EXPECT_EQ(Take(), (Journal{"Beta:failing window"}));

    // The window closes: ended, then home, which always belongs to Alpha.
    Fire<Granulo::LevelFailed>(beta);
    EXPECT_EQ(beta.levels->current, 5);
    EXPECT_EQ(Take(), (Journal{"Beta:ended", "Beta:splash removed", "Beta:home window in Alpha"}));
}

TEST_F(LevelCommandsTest, SwitchingToHomeChangesToAlphaFirst) {
    // Starts from Beta so that the change to Alpha is visible. TestMode enters and exits at once,
    // so the task can be dropped.
    gameModes->ChangeModeTo(GameModeType::Beta).Forget();
    Fire<Granulo::SwitchingToHome>(beta);
    EXPECT_EQ(gameModes->CurrentModeType(), GameModeType::Alpha);
    EXPECT_EQ(Take(), (Journal{"Beta:splash removed", "Beta:home window in Alpha"}));
}

// The splash appears with the signal itself and the rest waits one frame. Nothing moves the
// pending level, so the apply inside the ended step writes 4 over 4.
TEST_F(LevelCommandsTest, RestartingEndsAFrameLaterAndStartsTheSameLevelAgain) {
    Fire<Granulo::LevelRestarting>(alpha);
    EXPECT_EQ(Take(), (Journal{"Alpha:splash shown"}));
    steps.RunFrame();
    EXPECT_EQ(Take(), (Journal{"Alpha:ending", "Alpha:ended", "Alpha:prepare", "Alpha:started"}));
    EXPECT_EQ(alpha.levels->current, 4);
}

}  // namespace
}  // namespace Veltro::LevelBased
