/*
 * Exercises the coroutine tasks on a player loop that the tests step by hand at 120 frames a
 * second. A task runs at once up to its first wait that is not yet done, and the frames then run
 * resume it, so expected frame numbers can be worked out exactly. The later tests cover
 * cancellation, combining and forgetting tasks, trips to the thread pool, the lifetime of
 * coroutine frames and allocation. The thread pool tests depend on real time as well, because its
 * threads do not follow the stepped clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tasks/Tasks.h"
#include "tests/platform/tasks/TasksTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace Engine;
using TasksTesting::FrameGuard;
using TasksTesting::LoopFixture;

using TaskTest = LoopFixture;

Task<int> Add(Task<int> a, Task<int> b) { co_return co_await a + co_await b; }

TEST_F(TaskTest, StartsEagerlyAndCompletesSynchronouslyWithoutSuspending) {
    // Both arguments are already complete, so neither co_await suspends and Add has run to its end
    // before the call returns. No frame is run here.
    auto sum = Add(FromResult(2), FromResult(3));
    ASSERT_TRUE(sum.IsCompletedSuccessfully());
    EXPECT_EQ(sum.Result(), 5);
    EXPECT_TRUE(CompletedTask().IsCompleted());
}

TEST_F(TaskTest, CompletionSourceResumesEveryAwaiterAndRejectsASecondResult) {
    TaskCompletionSource<std::string> tcs;
    std::vector<std::string> seen;
    auto wait = [](Task<std::string> t, std::vector<std::string>* out) -> Task<void> {
        out->push_back(co_await t);
    };
    auto a = wait(tcs.Task(), &seen);
    auto b = wait(tcs.Task(), &seen);
    EXPECT_FALSE(a.IsCompleted());
    // Resumes both waiters before it returns: seen is full without a frame being run.
    tcs.SetResult("done");
    EXPECT_EQ(seen, (std::vector<std::string>{"done", "done"}));
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted());
    EXPECT_FALSE(tcs.TrySetResult("again"));
    EXPECT_THROW(tcs.SetResult("again"), std::logic_error);
    EXPECT_THROW(tcs.SetException(std::make_exception_ptr(std::runtime_error("x"))), std::logic_error);
}

// Suspends exactly once, so the call itself returns normally and the task faults in the next
// frame. The message is taken by value because the coroutine outlives the call.
Task<void> ThrowAfterAFrame(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

TEST_F(TaskTest, ExceptionsReachTheAwaiter) {
    std::string caught;
    // What the coroutine needs goes in as parameters, which are copied into its frame, and not as
    // captures. Captures live in the lambda object, here a temporary that is gone before the first
    // resume.
    auto outer = [](std::string* out) -> Task<void> {
        try {
            co_await ThrowAfterAFrame("boom");
        } catch (const std::runtime_error& e) {
            *out = e.what();
        }
    }(&caught);
    frames.RunUntilComplete(outer);
    EXPECT_EQ(caught, "boom");

    auto unobserved = ThrowAfterAFrame("kept");
    frames.RunFrame();
    EXPECT_TRUE(unobserved.IsFaulted());
    // Result() rethrows the stored exception, so a failure that nobody awaited can still be picked
    // up later.
    EXPECT_THROW(unobserved.Result(), std::runtime_error);
}

TEST_F(TaskTest, ResumesEachWaitInItsOwnPhase) {
    LoopPhase phase = LoopPhase::Input;
    // Each marker records its phase when the loop reaches it. A task resumed ahead of the marker
    // would read the phase before it, so the expected list also pins that waits resume after the
    // Components order. The handles h1 to h4 are kept for the whole test.
    auto mark = [&](LoopPhase p) { return loop.Add(p, LoopOrder::Components, [&phase, p] { phase = p; }); };
    auto h1 = mark(LoopPhase::Input), h2 = mark(LoopPhase::FixedUpdate), h3 = mark(LoopPhase::Update),
         h4 = mark(LoopPhase::LateUpdate);
    std::vector<std::pair<std::string, LoopPhase>> seen;
    auto run = [](std::vector<std::pair<std::string, LoopPhase>>* out, LoopPhase* at) -> Task<void> {
        co_await Delay(0.01);
        out->emplace_back("delay", *at);
        co_await NextFixedStep();
        out->emplace_back("fixed", *at);
        EXPECT_TRUE(Time::inFixedTimeStep());
        co_await NextFrame();
        out->emplace_back("frame", *at);
        // The condition is checked frame by frame and the waits before it end sooner, so it first
        // holds in frame 10 itself, not later.
        co_await WaitUntil([] { return Time::frameCount() >= 10; });
        out->emplace_back("until", *at);
        EXPECT_EQ(Time::frameCount(), 10);
    }(&seen, &phase);
    frames.RunUntilComplete(run);
    using P = LoopPhase;
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, LoopPhase>>{
                        {"delay", P::Update}, {"fixed", P::FixedUpdate}, {"frame", P::Update}, {"until", P::Update}}));
}

TEST_F(TaskTest, DelayCountsScaledOrUnscaledFramesAfterTheCurrentOne) {
    struct Case {
        double seconds;
        float timeScale;
        bool unscaled;
        int expectedFrame;  // -1: still waiting after 100 frames
    };
    // A frame is 1/120 s, so 0.1 s takes 12 frames. At half speed each frame counts for half and
    // it takes 24, at double speed 6, and at scale 0 scaled time stands still. A zero delay still
    // waits for the next frame.
    const Case cases[] = {
        {0.1, 1.0f, false, 12},  {0.1, 0.5f, false, 24}, {0.1, 2.0f, false, 6},
        {0.1, 0.0f, false, -1},  {0.1, 0.0f, true, 12},  {0.0, 1.0f, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << "s scale " << c.timeScale << (c.unscaled ? " unscaled" : ""));
        // The frame count has to start from zero in each case for resumedAt to equal the number of
        // frames waited.
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        std::int64_t resumedAt = -1;
        auto wait = [](Case c, std::int64_t* at) -> Task<void> {
            co_await (c.unscaled ? DelayUnscaled(c.seconds) : Delay(c.seconds));
            *at = Time::frameCount();
        }(c, &resumedAt);
        for (int i = 0; i < 100 && !wait.IsCompleted(); ++i) frames.RunFrame();
        EXPECT_EQ(resumedAt, c.expectedFrame);
        // The case with time scale 0 leaves its task waiting. It has to be dropped here, because
        // resumed in a later case it would write through a pointer to this iteration's resumedAt.
        Detail::TaskScheduler::Shutdown();
    }
}

TEST_F(TaskTest, NegativeDelayIsAnError) {
    // Delay checks its argument when called, before anything is awaited. Inside a coroutine the
    // same exception is caught into the task, which is therefore faulted as soon as the lambda
    // returns.
    EXPECT_THROW((void)Delay(-0.5), std::invalid_argument);
    auto task = []() -> Task<void> { co_await Delay(-1.0); }();
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("non-negative"), std::string::npos) << e.what();
    }
}

struct Owner : Object {
    int updates = 0;
};

// Touches the owner after each wait; must end without touching it once it is gone.
Task<void> CountOnOwner(Owner* owner, CancellationToken token, int* steps) {
    // The loop has no exit of its own. It ends when the co_await throws because the token was
    // cancelled, which happens before the owner is touched again.
    for (;;) {
        co_await Delay(0.05, token);
        ++owner->updates;
        ++*steps;
    }
}

TEST_F(TaskTest, OwnerDestroyedEndsTheTaskWithCancellationWithoutTouchingIt) {
    auto owner = std::make_unique<Owner>();
    int steps = 0;
    auto task = CountOnOwner(owner.get(), owner->Life(), &steps);
    bool sawCancel = false;
    auto awaiter = [](Task<void> t, bool* canceled) -> Task<void> {
        try {
            co_await t;
        } catch (const OperationCanceled&) {
            *canceled = true;
        }
    }(task, &sawCancel);
    // 0.05 s is 6 frames, so the task has counted in frames 6 and 12 and now waits for frame 18.
    frames.RunFrames(13);
    EXPECT_EQ(owner->updates, 2);
    owner.reset();
    frames.RunFrames(20);
    // Checked through the separate counter, since the owner can no longer be read. Left running,
    // the task would have counted again in frames 18, 24 and 30.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(sawCancel);
    // The cancellation reached the awaiter as an exception, which it caught, so it ends as a
    // success while the task it awaited reads as cancelled.
    EXPECT_TRUE(awaiter.IsCompletedSuccessfully());
}

TEST_F(TaskTest, CancellationSourceStopsEveryKindOfWait) {
    CancellationSource source;
    int resumedNormally = 0;
    // The awaitable is a parameter, so it lives in the coroutine's frame for as long as the wait
    // lasts.
    auto waitFor = [](auto awaitable, int* normal) -> Task<void> {
        co_await std::move(awaitable);
        ++*normal;
    };
    std::vector<Task<void>> tasks;
    tasks.push_back(waitFor(Delay(10.0, source.Token()), &resumedNormally));
    tasks.push_back(waitFor(NextFixedStep(source.Token()), &resumedNormally));
    tasks.push_back(waitFor(WaitUntil([] { return false; }, source.Token()), &resumedNormally));
    frames.RunFrames(3);  // the first fixed step: that wait resumes normally
    source.Cancel();
    frames.RunFrame();
    EXPECT_EQ(resumedNormally, 1);
    EXPECT_TRUE(tasks[0].IsCanceled());
    EXPECT_TRUE(tasks[2].IsCanceled());
    // Already cancelled: ends at once.
    auto late = waitFor(NextFrame(source.Token()), &resumedNormally);
    EXPECT_TRUE(late.IsCanceled());
}

TEST_F(TaskTest, WhenAllWaitsForTheLastAndRethrowsTheFirstFailure) {
    auto at = [](double seconds, int value) -> Task<int> {
        co_await Delay(seconds);
        co_return value;
    };
    // The tasks finish after 12 and 6 frames, so the group is done in frame 12. Results keep the
    // order of the arguments, not the order of finishing.
    auto both = WhenAll(std::vector<Task<int>>{at(0.1, 1), at(0.05, 2)});
    frames.RunFrames(11);
    EXPECT_FALSE(both.IsCompleted());
    frames.RunFrame();
    ASSERT_TRUE(both.IsCompleted());
    EXPECT_EQ(both.Result(), (std::vector<int>{1, 2}));

    auto slow = at(0.1, 3);
    // Both failing tasks end in the next frame, yet the group holds their errors back until slow
    // is done in frame 12. The failure that comes first among the arguments is then the one
    // rethrown.
    auto mixed = WhenAll(ThrowAfterAFrame("first"), slow, ThrowAfterAFrame("second"));
    frames.RunFrames(2);
    EXPECT_FALSE(mixed.IsCompleted()) << "still waits for the slow task";
    frames.RunUntilComplete(slow);
    ASSERT_TRUE(mixed.IsFaulted());
    try {
        mixed.Result();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
}

TEST_F(TaskTest, ForgetLogsFailuresButNotCancellation) {
    std::vector<std::string> logged;
    auto listen = Log::Listen([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Exception) logged.emplace_back(text);
    });
    // This task fails one frame later, whereas the next one has failed already and is logged by
    // Forget() itself. That is why the expected list has them the other way round.
    ThrowAfterAFrame("forgotten failure").Forget();
    FromException(std::make_exception_ptr(std::runtime_error("already failed"))).Forget();
    CancellationSource source;
    [](CancellationToken token) -> Task<void> { co_await NextFrame(token); }(source.Token()).Forget();
    source.Cancel();
    frames.RunFrames(2);
    EXPECT_EQ(logged, (std::vector<std::string>{"already failed", "forgotten failure"}));
}

TEST_F(TaskTest, HopsToThePoolAndBackToTheMainThread) {
    const auto main = std::this_thread::get_id();
    std::thread::id onPool, back;
    auto hop = [](std::thread::id* pool, std::thread::id* home) -> Task<int> {
        co_await SwitchToThreadPool();
        *pool = std::this_thread::get_id();
        co_await SwitchToMainThread();
        *home = std::this_thread::get_id();
        co_return 7;
    }(&onPool, &back);
    // The pool works in real time, so the frames are spaced out by short sleeps. The limit of 5000
    // rounds, at least a second in all, makes a lost task fail the test and not hang it.
    for (int i = 0; i < 5000 && !hop.IsCompleted(); ++i) {
        frames.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(hop.IsCompleted());
    EXPECT_EQ(hop.Result(), 7);
    EXPECT_NE(onPool, main);
    EXPECT_EQ(back, main);
}

TEST_F(TaskTest, WaitingForThePoolReturnsOnceItsWorkHasParkedOnItsWayBack) {
    std::atomic<bool> packed{false};
    auto work = [](std::atomic<bool>* done) -> Task<void> {
        co_await SwitchToThreadPool();
        // Long enough for WaitForThreadPool to be called while the work is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        done->store(true);
        co_await SwitchToMainThread();
    }(&packed);
    WaitForThreadPool();
    EXPECT_TRUE(packed.load()) << "returned while the pool still worked";
    // The wait covers the pool's part alone. The rest needs a frame on this very thread, so
    // waiting for the whole task here would never end.
    EXPECT_FALSE(work.IsCompleted()) << "the main-thread half waits for a frame";
    frames.RunFrames(2);
    EXPECT_TRUE(work.IsCompleted());
    WaitForThreadPool();  // nothing on the pool: returns at once
}

TEST_F(TaskTest, FramesAreFreedWhenDoneOrWhenNobodyWillResumeThem) {
    int destroyed = 0;
    // The guard lives in the coroutine frame, so its count goes up when the body ends or when a
    // suspended frame is destroyed.
    auto guarded = [](int* count, Task<void> wait) -> Task<void> {
        FrameGuard guard{count};
        co_await wait;
    };
    guarded(&destroyed, CompletedTask()).Forget();
    EXPECT_EQ(destroyed, 1) << "completed without an awaiter";

    {
        TaskCompletionSource<void> abandoned;
        auto task = guarded(&destroyed, abandoned.Task());
        EXPECT_EQ(destroyed, 1);
        auto outer = guarded(&destroyed, task);
        // The source goes unset: both frames go, the tasks read canceled.
        abandoned = TaskCompletionSource<void>();
        // One from the completed task before, plus the two frames that hung on the abandoned
        // source: task directly, and outer through task.
        EXPECT_EQ(destroyed, 3);
        EXPECT_TRUE(task.IsCanceled());
        EXPECT_TRUE(outer.IsCanceled());
    }

    auto waiting = [](int* count) -> Task<void> {
        FrameGuard guard{count};
        co_await Delay(100.0);
    };
    { auto dropped = waiting(&destroyed); }
    Detail::TaskScheduler::Shutdown();
    EXPECT_EQ(destroyed, 4) << "a frame waiting on the loop goes with the scheduler";
}

TEST_F(TaskTest, RunningWaitsAllocateNothingPerFrame) {
    bool stop = false;
    int ticks = 0;
    std::vector<Task<void>> running;
    // i % 4 picks the kind of wait, so each of the four kinds runs twice.
    for (int i = 0; i < 8; ++i) {
        running.push_back([](bool* stop, int* ticks, int i) -> Task<void> {
            while (!*stop) {
                if (i % 4 == 0) co_await NextFrame();
                else if (i % 4 == 1) co_await Delay(0.03);
                else if (i % 4 == 2) co_await NextFixedStep();
                else co_await DelayUnscaled(0.05);
                ++*ticks;
            }
        }(&stop, &ticks, i));
    }
    // Lets the tasks start and the waiting lists grow to their working size before allocations are
    // counted.
    frames.RunFrames(10);
    const int before = ticks;
    {
        Granulo::Testing::AllocationScope scope;
        frames.RunFrames(120);
        EXPECT_EQ(scope.ThisThread(), 0u);
    }
    // Guards against a zero count that came from tasks standing still. The two NextFrame loops
    // alone add 240 ticks in 120 frames.
    EXPECT_GT(ticks, before + 200);
    // Each loop ends after the wait it is in. The tasks must finish here because they hold
    // pointers to the local stop and ticks.
    stop = true;
    for (auto& t : running) frames.RunUntilComplete(t);
}

}  // namespace
