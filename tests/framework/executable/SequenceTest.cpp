/*
 * Pins down the order in which a sequence runs its steps, and what cancelling, faults, resets and
 * delays do to it. Steps write to a journal, "+" for a start and "-" for an end, and gates hold a
 * step open while the test looks. An Append chains a step after what came before, a Join collects
 * steps that start together, and EndSequence closes the open group and returns the task for the
 * whole chain. Joined steps left at the end therefore do not start before EndSequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/executable/Sequence.h"
#include "platform/core/Time.h"
#include "platform/tasks/Task.h"
#include "tests/platform/tasks/TasksTestSupport.h"

namespace {

using namespace Orvane::Executable;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A sequence built by hand, with gates that release waiting steps and a journal.
class SequenceTest : public TasksTesting::LoopFixture {
protected:
    // Adds nothing to the base; it lets a test call Append and Join directly, without RunAll or
    // Execute.
    struct Built : BaseSequence {};

    // A step that notes its start, waits for its gate and notes its end.
    BaseSequence::StepFunction Gated(std::string name, Engine::TaskCompletionSource<>& gate) {
        // Returns a function, so nothing is noted until the sequence calls it. The gate's task is
        // taken now and copied into the function.
        return [this, name, task = gate.Task()] { return Run(name, task, &journal); };
    }
    // A static coroutine taking values: they live in its own frame, so the lambda that started it
    // may be gone when the gate opens.
    static Engine::Task<void> Run(std::string name, Engine::Task<void> gate, std::vector<std::string>* journal) {
        journal->push_back(name + "+");
        co_await gate;
        journal->push_back(name + "-");
    }
    // Returns void, which makes the step an action. Actions and functions returning a task react
    // differently to a later Cancel.
    auto Note(std::string name) {
        return [this, name] { journal.push_back(name); };
    }

    Built sequence;
    std::vector<std::string> journal;
};

TEST_F(SequenceTest, SynchronousStepsCompleteWhileTheyAreAdded) {
    sequence.Append(Note("a")).Append([this] {
        journal.push_back("b");
        return Engine::CompletedTask();
    });
    sequence.Join(Note("c"));
    EXPECT_THAT(journal, ElementsAre("a", "b")) << "a join waits for the group to close";
    EXPECT_TRUE(sequence.EndSequence().IsCompletedSuccessfully());
    EXPECT_THAT(journal, ElementsAre("a", "b", "c"));
}

// The gates are opened out of order, b before a, to show that "c" waits for the whole group and
// not for the step joined last.
TEST_F(SequenceTest, JoinedStepsStartTogetherAndTheNextAppendWaitsForAll) {
    Engine::TaskCompletionSource<> first, a, b;
    sequence.Append(Gated("first", first));
    sequence.Join(Gated("a", a)).Join(Gated("b", b)).Append(Note("c"));
    auto done = sequence.EndSequence();
    EXPECT_THAT(journal, ElementsAre("first+"));

    first.SetResult();
    EXPECT_THAT(journal, ElementsAre("first+", "first-", "a+", "b+"));
    b.SetResult();
    EXPECT_FALSE(done.IsCompleted());
    a.SetResult();
    EXPECT_THAT(journal, ElementsAre("first+", "first-", "a+", "b+", "b-", "a-", "c"));
    EXPECT_TRUE(done.IsCompletedSuccessfully());
}

// An action is judged when it is added, so the one queued before Cancel still runs once the gate
// opens. A function tests the flag when its turn comes, so it is dropped although it was queued
// earlier. Steps added after Cancel do not run.
TEST_F(SequenceTest, CancelStopsStepsThatTestTheFlagLater) {
    Engine::TaskCompletionSource<> gate;
    sequence.Append(Gated("wait", gate));
    sequence.Append(Note("action added before the cancel"));
    sequence.Append([this] {
        journal.push_back("function after the cancel");
        return Engine::CompletedTask();
    });
    sequence.Cancel();
    sequence.Append(Note("action added after the cancel"));
    sequence.Skip([this] {
        journal.push_back("skip added after the cancel");
        return Engine::CompletedTask();
    });
    auto done = sequence.EndSequence();

    gate.SetResult();
    EXPECT_THAT(journal, ElementsAre("wait+", "wait-", "action added before the cancel"));
    EXPECT_TRUE(done.IsCompletedSuccessfully()) << "a cancelled chain ends normally";
    EXPECT_TRUE(sequence.IsCancelled());
}

TEST_F(SequenceTest, AFaultingStepStopsTheChainAndFaultsItsTask) {
    // The return type is written out because a body that only throws would be deduced as void,
    // making this an action.
    sequence.Append([]() -> Engine::Task<void> { throw std::runtime_error("step broke"); });
    sequence.Append(Note("later action"));
    sequence.Join(Note("later join"));
    auto done = sequence.EndSequence();
    EXPECT_THAT(journal, IsEmpty());
    ASSERT_TRUE(done.IsFaulted());
    EXPECT_THROW(done.Result(), std::runtime_error);
}

// The gate is never opened, so the old chain stays suspended throughout. The join group survives
// Reset and starts with the new chain, when the next Append closes it.
TEST_F(SequenceTest, ResetClearsTheCancelAndStartsANewChainButKeepsTheJoinGroup) {
    Engine::TaskCompletionSource<> never;
    sequence.Append(Gated("old", never));
    sequence.Cancel();
    sequence.Join(Note("joined before the reset"));
    sequence.Reset();
    EXPECT_FALSE(sequence.IsCancelled());
    sequence.Append(Note("new"));
    EXPECT_TRUE(sequence.EndSequence().IsCompletedSuccessfully()) << "the new chain does not wait for the old one";
    EXPECT_THAT(journal, ElementsAre("old+", "joined before the reset", "new"));
}

// Neither gate is opened, yet the sequence completes: Skip starts its step without waiting, and a
// step returning a task with a value is not awaited either.
TEST_F(SequenceTest, SkipAndValueFunctionsAreNotWaitedFor) {
    Engine::TaskCompletionSource<> skipped;
    Engine::TaskCompletionSource<int> value;
    sequence.Skip(Gated("skipped", skipped));
    sequence.Append([this, task = value.Task()] {
        journal.push_back("value");
        return task;
    });
    sequence.Append(Note("after"));
    EXPECT_TRUE(sequence.EndSequence().IsCompleted());
    EXPECT_THAT(journal, ElementsAre("skipped+", "value", "after"));
}

TEST_F(SequenceTest, DelaysCountScaledGameTimeAndJoinedDelaysOverlap) {
    Engine::Time::SetTimeScale(0.5f);
    sequence.AppendDelay(0.25s);
    // The joined delays overlap, so the total is 0.25 + 0.25 = 0.5 s. Run one after another they
    // would need 0.6 s, or 144 frames at half speed, and the check after 125 frames would fail.
    sequence.JoinDelay(0.1s).JoinDelay(0.25s);
    auto done = sequence.EndSequence();
    // 0.5 s of game time is 1 s of frames at half speed (120 frames a second).
    frames.RunFrames(110);
    EXPECT_FALSE(done.IsCompleted());
    frames.RunFrames(15);
    EXPECT_TRUE(done.IsCompletedSuccessfully());

    Engine::Time::SetTimeScale(0.0f);
    sequence.Reset();
    sequence.AppendDelay(0.01s);
    auto frozen = sequence.EndSequence();
    frames.RunFrames(50);
    EXPECT_FALSE(frozen.IsCompleted()) << "no game time passes at time scale 0";
}

// Each step leaves its own mark: value, -1 and value * 10. The join group is left open so that
// Execute has to close it.
class Counting : public Sequence<int> {
public:
    std::vector<int> runs;
    bool cancelInside = false;

protected:
    void RunAll(int value) override {
        Append([this, value] { runs.push_back(value); });
        // The first step has already run here, as a synchronous step completes while it is added.
        if (cancelInside) Cancel();
        Append([this] { runs.push_back(-1); });
        Join([this, value] { runs.push_back(value * 10); });
    }
};

// One object runs twice. Execute(1) leaves just 1 behind; Execute(2) adds 2, -1 and 20 to the same
// list.
TEST_F(SequenceTest, ExecuteResetsRunsAllAndClosesTheJoinGroup) {
    Counting counting;
    counting.cancelInside = true;
    EXPECT_TRUE(counting.Execute(1).IsCompleted());
    EXPECT_THAT(counting.runs, ElementsAre(1)) << "steps after the cancel are dropped";

    counting.cancelInside = false;
    EXPECT_TRUE(counting.Execute(2).IsCompleted());
    EXPECT_THAT(counting.runs, ElementsAre(1, 2, -1, 20))
        << "Execute clears the earlier cancel and closes the join group";
}

}  // namespace
