/*
 * Runs delays and time counters on a test loop at 120 frames a second, so waiting is a matter of
 * counting frames. Delays follow scaled game time, while counters take unscaled time through the
 * tick manager that the container's kernel drives. Each test advances the loop itself, and nothing
 * moves between those calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "tests/platform/tasks/TasksTestSupport.h"
#include "tools/time/Delays.h"
#include "tools/time/TimeCounter.h"

namespace {

using namespace Veltro::Tools;

// A container whose kernel ticks on the test loop, 120 frames a second.
class TimeTest : public TasksTesting::LoopFixture {
protected:
    // The bindings must be in place before Initialize, and the kernel is put on the loop last.
    // ITimeCounter is bound without AsSingle, so each Resolve makes a new counter.
    TimeTest() {
        container.BindInterfacesTo<TickManager>().AsSingle();
        container.Bind<ITimeCounter>().To<TimeCounter>();
        container.Initialize();
        kernel = container.RunKernelOn(loop);
    }

    Engine::Di::Container container{"Level"};
    // Declared after the container so that it is destroyed before it.
    Engine::Di::KernelLoopHandle kernel;
};

TEST_F(TimeTest, SecondsWaitGameTimeUnderTheTimeScale) {
    Engine::Time::SetTimeScale(2.0f);
    auto delay = DelayExtensions::Seconds(1.0f);
    // At double speed the delay is due after 60 frames; 58 and 62 bracket that without depending
    // on the exact frame.
    frames.RunFrames(58);
    EXPECT_FALSE(delay.IsCompleted());
    frames.RunFrames(4);
    EXPECT_TRUE(delay.IsCompletedSuccessfully()) << "one game second is half a real second at double speed";

    auto millis = DelayExtensions::Milliseconds(50);
    auto minutes = DelayExtensions::Minutes(0.001f);  // 0.06 s
    // The waits take 0.025 s and 0.03 s of real time at double speed, so both end within 5 frames.
    frames.RunFrames(5);
    EXPECT_TRUE(millis.IsCompleted());
    EXPECT_TRUE(minutes.IsCompleted());
}

TEST_F(TimeTest, AtTimeScaleZeroDelaysStopButCountersKeepCounting) {
    auto counter = container.Resolve<ITimeCounter>();
    Engine::Time::SetTimeScale(0.0f);
    auto delay = DelayExtensions::Seconds(1);
    frames.RunFrames(240);
    EXPECT_FALSE(delay.IsCompleted());
    EXPECT_NEAR(counter->Time(), 2.0f, 1e-3f);
}

TEST_F(TimeTest, NegativeDelaysFaultTheTask) {
    auto delay = DelayExtensions::Seconds(-1.0f);
    // The task is already faulted when it is returned, with no frame run; the exception surfaces
    // only through Result.
    ASSERT_TRUE(delay.IsFaulted());
    EXPECT_THROW(delay.Result(), std::invalid_argument);
}

TEST_F(TimeTest, CountersPauseResumeAndRestart) {
    auto counter = container.Resolve<ITimeCounter>();
    EXPECT_EQ(counter->Time(), 0.0f);
    EXPECT_FALSE(counter->IsPaused());
    frames.RunFrames(60);
    EXPECT_NEAR(counter->Time(), 0.5f, 1e-4f) << "counts from construction without any call";

    counter->Pause();
    counter->Pause();
    frames.RunFrames(60);
    EXPECT_NEAR(counter->Time(), 0.5f, 1e-4f);
    counter->Resume();
    EXPECT_FALSE(counter->IsPaused()) << "one Resume undoes any number of Pause calls";
    frames.RunFrames(12);
    EXPECT_NEAR(counter->Time(), 0.6f, 1e-4f);

    counter->Pause();
    // Init both zeroes the time and lifts the pause, so the 12 frames that follow count as 0.1 s.
    counter->Init();
    EXPECT_EQ(counter->Time(), 0.0f);
    EXPECT_FALSE(counter->IsPaused());
    frames.RunFrames(12);
    EXPECT_NEAR(counter->Time(), 0.1f, 1e-4f);
}

TEST_F(TimeTest, EachInjectionGetsItsOwnCounterThatStopsTickingWhenDropped) {
    auto a = container.Resolve<ITimeCounter>();
    auto b = container.Resolve<ITimeCounter>();
    ASSERT_NE(a, b);
    a->Pause();
    frames.RunFrames(12);
    EXPECT_EQ(a->Time(), 0.0f);
    EXPECT_NEAR(b->Time(), 0.1f, 1e-4f);

    auto ticks = container.Resolve<ITickManager>();
    // A paused counter stays registered, so both are counted. Dropping the last pointer to b ends
    // its registration at once, without a frame.
    EXPECT_EQ(std::static_pointer_cast<TickManager>(ticks)->Count(), 2u);
    b.reset();
    EXPECT_EQ(std::static_pointer_cast<TickManager>(ticks)->Count(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<TimeCounter>(a)->IsUnscaled());
}

}  // namespace
