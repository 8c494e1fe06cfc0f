/*
 * Checks commands bound to signals through the container. SignalBusInstaller gives a container its
 * own bus, with the nearest bus above as parent, and BindToSignal makes a fired signal resolve a
 * command and start its Execute task. The gate holds tasks open so that overlapping runs can be
 * observed, and its counters show when commands are made, started and finished. Further tests
 * cover a command that is not bound, one that fails, and a bus that outlives its container.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/signals/SignalInstaller.h"
#include "platform/tasks/Task.h"

namespace {

using Engine::BindToSignal;
using Engine::DeclareSignal;
using Engine::Log;
using Engine::LogLevel;
using Engine::SignalBus;
using Engine::SignalBusInstaller;
using Engine::Task;
using Engine::TaskCompletionSource;
using Engine::Di::Container;
using Engine::Di::Deps;

struct LevelStarted {};

// What the command's runs wait for, shared through the container.
struct Gate {
    TaskCompletionSource<void> open;
    int started = 0;
    int finished = 0;
    int made = 0;
};

class LevelStartedCommand {
public:
    using Inject = Deps<Gate>;
    // Counts constructions, which shows when the container really makes the command.
    explicit LevelStartedCommand(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) { ++gate_->made; }

    Task<void> Execute() {
        ++gate_->started;
        // Each run stops here until the test sets the result, so started can run ahead of
        // finished.
        co_await gate_->open.Task();
        ++gate_->finished;
    }

private:
    std::shared_ptr<Gate> gate_;
};

class FailingCommand {
public:
    Task<void> Execute() {
        throw std::runtime_error("level data missing");
        // Never reached, but it makes Execute a coroutine, so the exception ends up in the task
        // instead of leaving the call directly.
        co_return;
    }
};

// Shared gets no bus of its own, so a lookup there finds the project's. The containers are members
// and exist before the constructor body installs into them, with each parent declared above its
// children.
struct ModeTree {
    ModeTree() {
        project.Install<SignalBusInstaller>();
        alpha.Install<SignalBusInstaller>();
        beta.Install<SignalBusInstaller>();
    }
    Container project{"Project"};
    Container& shared = project.CreateChild("Shared");
    Container& alpha = shared.CreateChild("Alpha");
    Container& beta = shared.CreateChild("Beta");
};

TEST(SignalCommands, EachModeHasItsOwnBusBelowTheProjectBus) {
    ModeTree tree;
    DeclareSignal<LevelStarted>(tree.alpha);
    auto alphaBus = tree.alpha.Resolve<SignalBus>();
    EXPECT_NE(alphaBus, tree.beta.Resolve<SignalBus>());
    EXPECT_EQ(alphaBus->Parent(), tree.project.Resolve<SignalBus>());
    EXPECT_EQ(tree.shared.Resolve<SignalBus>(), alphaBus->Parent());
    EXPECT_FALSE(tree.beta.Resolve<SignalBus>()->IsDeclared<LevelStarted>());
}

TEST(SignalCommands, CommandIsResolvedAtTheFireAndRunsOverlap) {
    ModeTree tree;
    auto gate = std::make_shared<Gate>();
    tree.alpha.Bind<Gate>().FromInstance(gate);
    tree.alpha.BindSingle<LevelStartedCommand>();
    DeclareSignal<LevelStarted>(tree.alpha);
    BindToSignal<LevelStarted, LevelStartedCommand>(tree.alpha);
    // Binding alone makes nothing; the command is built by the first fire.
    EXPECT_EQ(gate->made, 0);

    auto bus = tree.alpha.Resolve<SignalBus>();
    bus->Fire<LevelStarted>();
    EXPECT_EQ(gate->made, 1);
    bus->Fire<LevelStarted>();
    EXPECT_EQ(gate->made, 1);  // the single instance, twice
    EXPECT_EQ(gate->started, 2);
    EXPECT_EQ(gate->finished, 0);  // both runs still in flight
    // Resumes both waiting runs before returning, so finished can be checked on the next line.
    gate->open.SetResult();
    EXPECT_EQ(gate->finished, 2);
}

TEST(SignalCommands, MissingCommandFailsTheFireFailedRunIsLogged) {
    ModeTree tree;
    DeclareSignal<LevelStarted>(tree.project);
    BindToSignal<LevelStarted, FailingCommand>(tree.project);
    auto bus = tree.beta.Resolve<SignalBus>();
    // The command is bound to the signal but not in the container, so resolving it fails and the
    // error reaches whoever fires.
    EXPECT_THROW(bus->Fire<LevelStarted>(), Engine::Di::DiError);

    // Adding the binding now is enough, because the command is looked up anew at each fire.
    tree.project.BindSingle<FailingCommand>();
    std::vector<std::string> logged;
    auto listen = Log::Listen([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Exception) logged.emplace_back(text);
    });
    // Keeps the expected error off the console; the listener still receives it.
    Log::SetConsoleEnabled(false);
    bus->Fire<LevelStarted>();
    Log::SetConsoleEnabled(true);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("level data missing"), std::string::npos);
}

TEST(SignalCommands, BusOutlivingItsContainerRunsNoCommand) {
    auto gate = std::make_shared<Gate>();
    std::shared_ptr<SignalBus> bus;
    {
        Container c("Alpha");
        c.Install<SignalBusInstaller>();
        c.Bind<Gate>().FromInstance(gate);
        c.BindSingle<LevelStartedCommand>();
        DeclareSignal<LevelStarted>(c);
        BindToSignal<LevelStarted, LevelStartedCommand>(c);
        bus = c.Resolve<SignalBus>();
    }
    // The container is gone, so the fire neither makes a command nor throws.
    bus->Fire<LevelStarted>();
    EXPECT_EQ(gate->made, 0);
}

}  // namespace
