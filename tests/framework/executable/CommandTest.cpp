/*
 * Covers two ways a command can run: fired by a signal, and directly as a LockableCommand whose
 * task stays open until Unlock. Small command types count their runs, fail, or hold each run
 * behind its own gate, so a test can look at the state between start and finish. No loop is
 * pumped: setting a gate's result or calling Unlock resumes the waiting code before the call
 * returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/executable/LockableCommand.h"
#include "framework/executable/SequenceBinderExtensions.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalInstaller.h"
#include "platform/tasks/Task.h"

namespace {

using namespace Orvane::Executable;
using ::testing::ElementsAre;

struct Ping {
    int value = 0;
};

// Each run waits for its own completion source.
class WaitingCommand : public Command {
public:
    // The start is counted before any wait, and gates[i] belongs to the run started i-th. The task
    // is taken from the gate at once, so no reference into the vector is kept when it grows.
    Engine::Task<void> Execute() override {
        ++started;
        gates.emplace_back();
        return Finish(gates.back().Task(), &finished);
    }

    // The parameters are copied into the coroutine's frame, so the run needs just the counter to
    // stay alive until its gate opens.
    static Engine::Task<void> Finish(Engine::Task<void> gate, int* finished) {
        co_await gate;
        ++*finished;
    }

    int started = 0;
    int finished = 0;
    std::vector<Engine::TaskCompletionSource<>> gates;
};

class FailingCommand : public Command {
public:
    // Returns a task that has already failed instead of throwing, so the error reaches the binding
    // through the task.
    Engine::Task<void> Execute() override { return Engine::FromException(std::make_exception_ptr(std::runtime_error("command broke"))); }
};

class PingReader : public IExecutable<int> {
public:
    Engine::Task<void> Execute(int value) override {
        seen.push_back(value);
        return Engine::CompletedTask();
    }
    std::vector<int> seen;
};

// The bus is installed and Ping declared on the container before the bus is resolved, so each test
// can bind and fire at once.
class SignalBindingTest : public ::testing::Test {
protected:
    SignalBindingTest() {
        container.Install<Engine::SignalBusInstaller>();
        Engine::DeclareSignal<Ping>(container);
        bus = container.Resolve<Engine::SignalBus>();
    }

    Engine::Di::Container container{"Project"};
    std::shared_ptr<Engine::SignalBus> bus;
};

TEST_F(SignalBindingTest, EachFireStartsAnOverlappingRunOfTheSameInstance) {
    container.BindSingle<WaitingCommand>();
    SequenceBinderExtensions::BindToSignal<Ping, WaitingCommand>(container);
    auto command = container.Resolve<WaitingCommand>();

    bus->Fire(Ping{});
    bus->Fire(Ping{});
    EXPECT_EQ(command->started, 2) << "the second fire does not wait for the first run";
    EXPECT_EQ(command->finished, 0);

    // The later run is released first and finishes alone, which shows that neither run waits for
    // the other.
    command->gates[1].SetResult();
    EXPECT_EQ(command->finished, 1);
    command->gates[0].SetResult();
    EXPECT_EQ(command->finished, 2);
}

TEST_F(SignalBindingTest, AFailedRunIsLoggedAndLaterFiresStillRun) {
    std::vector<std::string> errors;
    auto listen = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Exception) errors.emplace_back(text);
    });
    container.BindSingle<FailingCommand>();
    SequenceBinderExtensions::BindToSignal<Ping, FailingCommand>(container);
    bus->Fire(Ping{});
    bus->Fire(Ping{});
    // Two errors for two fires: the first failure did not end the subscription.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("command broke"), std::string::npos);
}

TEST_F(SignalBindingTest, ParameterisedBindingsPassTheSignalOrAPartOfIt) {
    container.BindSingle<PingReader>();
    // The converter picks what the command receives, here 4 * 10 = 40.
    SequenceBinderExtensions::BindToSignalWithParams<Ping, PingReader, int>(
        container, [](const Ping& ping) { return ping.value * 10; });
    bus->Fire(Ping{4});
    EXPECT_THAT(container.Resolve<PingReader>()->seen, ElementsAre(40));
}

class CountingLockable : public LockableCommand {
public:
    int runs = 0;
    bool fail = false;

protected:
    void ExecuteSync() override {
        // Counted before the throw, so a failing run counts too.
        ++runs;
        if (fail) throw std::runtime_error("lockable broke");
    }
};

TEST(LockableCommandTest, UnlockedRunsCompleteAtOnce) {
    CountingLockable command;
    auto task = command.Execute();
    EXPECT_EQ(command.runs, 1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// The lock delays the task, not the work: ExecuteSync has run by the time Execute returns. Unlock
// releases the runs waiting now, while the lock stays on for later ones.
TEST(LockableCommandTest, LockedRunsWaitForUnlockAndEachUnlockReleasesOnce) {
    CountingLockable command;
    command.Lock();
    auto first = command.Execute();
    auto second = command.Execute();
    EXPECT_EQ(command.runs, 2) << "the work is done before the wait";
    EXPECT_FALSE(first.IsCompleted());

    command.Unlock();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully()) << "one Unlock releases every pending run";
    EXPECT_TRUE(command.IsExecutionLocked()) << "Unlock does not clear the lock";

    auto third = command.Execute();
    EXPECT_FALSE(third.IsCompleted()) << "a later run waits for a new Unlock";
    command.Unlock();
    EXPECT_TRUE(third.IsCompleted());
}

// An Unlock with nobody waiting is remembered, but for one run only: the first Execute uses it up
// and the second waits.
TEST(LockableCommandTest, AnUnlockBeforeTheRunReleasesTheNextRun) {
    CountingLockable command;
    command.Lock();
    command.Unlock();
    EXPECT_TRUE(command.Execute().IsCompleted());
    EXPECT_FALSE(command.Execute().IsCompleted()) << "that Unlock is used up";
}

// The exception does not leave Execute; it is stored in the task and thrown again by Result.
TEST(LockableCommandTest, FailingWorkFaultsTheTask) {
    CountingLockable command;
    command.fail = true;
    auto task = command.Execute();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

}  // namespace
