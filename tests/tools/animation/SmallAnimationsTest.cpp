/*
 * Runs the jiggle, pendulum and punch animations at a fixed frame length and samples the vector
 * they move. The animations reach the fixture's value through getter and setter lambdas, so a test
 * starts one, runs a number of frames and reads the result from that field. Frame counts are
 * chosen to land on peaks and ends, which is why the settings with exact expectations turn the
 * random deviations off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/tweens/TweenManager.h"
#include "tests/platform/tasks/TasksTestSupport.h"
#include "tools/animation/JiggleAnimation.h"
#include "tools/animation/PendulumAnimator.h"
#include "tools/animation/Punchable.h"
#include "tests/support/AllocationCounter.h"

namespace Veltro::Tools {
namespace {

using Engine::Vector3;

// Frames of 1/40 s.
class AnimationTest : public TasksTesting::LoopFixture {
protected:
    // Tweens may still hold lambdas that capture this fixture. The destructor body runs before the
    // members and the base class are destroyed, so the manager is shut down while they still
    // exist.
    ~AnimationTest() override { Engine::TweenManager::Shutdown(); }
    void Frames(int n) { steps.RunFrames(n); }

    Engine::FrameStepper steps{loop, 1.0 / 40.0};
    Vector3 value{1, 1, 1};
    Engine::CancellationSource life;
};

TEST_F(AnimationTest, JiggleStretchesAlongTheCurveWithRealDivision) {
    JiggleSettings s;
    s.timeDeviation = 0;
    s.scaleDeviation = 0;
    s.totalTime = 1.0f;  // 4 steps of 0.25 s
    JiggleAnimation jiggle([this] { return value; }, [this](Vector3 v) { value = v; }, life.Token(), s);
    Engine::Sequence seq = jiggle.Play();
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    // Peaks 1.5, 1.5 - 0.5/3, 1.5 - 1/3 with a linear curve; width leads, height squashes.
    const float peaks[] = {1.5f, 1.5f - 0.5f / 3.0f, 1.5f - 1.0f / 3.0f};
    // Ten frames make one 0.25 s step, so each check falls on a peak. At i = 1 the roles swap: the
    // peak is 1.3333, x and z shrink to 1 / 1.3333 = 0.75 and y grows to 1.3333.
    for (int i = 0; i < 3; ++i) {
        Frames(10);
        const float wide = i % 2 == 0 ? peaks[i] : 1.0f / peaks[i];
        EXPECT_NEAR(value.x, wide, 1e-4f) << "step " << i;
        EXPECT_NEAR(value.z, wide, 1e-4f);
        EXPECT_NEAR(value.y, 1.0f / wide, 1e-4f);
    }
    // Ten frames bring the last step back to 1; the extra one leaves room for the sequence to end.
    Frames(11);
    EXPECT_NEAR(value.x, 1.0f, 1e-5f);
    EXPECT_NEAR(value.y, 1.0f, 1e-5f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(AnimationTest, JiggleSwitchedStartsWithTheHeightAndWithoutStepsPlaysNothing) {
    JiggleSettings s;
    s.timeDeviation = 0;
    s.scaleDeviation = 0;
    s.switchStartValue = true;
    JiggleAnimation jiggle([this] { return value; }, [this](Vector3 v) { value = v; }, life.Token(), s);
    Engine::Sequence first = jiggle.Play();
    Frames(15);  // 1.5 / 4 s
    EXPECT_NEAR(value.y, 1.5f, 1e-4f);
    EXPECT_NEAR(value.x, 1.0f / 1.5f, 1e-4f);

    // Without the kill the first sequence would keep writing to the same value during the frames
    // below and spoil the check for no movement.
    first.Kill();
    s.stepsAmount = 0;
    value = {1, 1, 1};
    JiggleAnimation none([this] { return value; }, [this](Vector3 v) { value = v; }, life.Token(), s);
    EXPECT_FLOAT_EQ(none.Play().Duration(), 0.0f);
    Frames(5);
    EXPECT_EQ(value.x, 1.0f);
}

TEST_F(AnimationTest, JiggleDeviationsComeFromTheEngineGeneratorTimeFirst) {
    Engine::Random::InitState(11);
    // Takes the number that the animation should draw first, then seeds again so that it meets the
    // same sequence. If the scale deviation were drawn before the time deviation, t would belong
    // to the wrong one and the duration would not match.
    const float t = Engine::Random::Range(-0.1f, 0.1f);
    Engine::Random::InitState(11);
    JiggleAnimation jiggle([this] { return value; }, [this](Vector3 v) { value = v; }, life.Token());
    EXPECT_NEAR(jiggle.Play().Duration(), 1.5f * (1.0f + t), 1e-5f);
}

TEST_F(AnimationTest, PendulumSwingsDampedAndReturns) {
    std::vector<float> xs;
    PendulumAnimator::Target target{[this] { return value; }, [this](Vector3 v) { value = v; }, [] { return 2.0f; },
                                    life.Token()};
    PendulumSettings s;
    s.ease = Engine::EaseType::Linear;
    value = {0, 0, 0};
    PendulumAnimator pendulum(target, s);
    pendulum.Play();
    EXPECT_FLOAT_EQ(pendulum.Sequence().Duration(), 1.0f);
    // Amplitude 1 times the world scale 2; each full swing is 0.2 s (8 frames).
    Frames(4);
    EXPECT_NEAR(value.x, -2.0f, 1e-4f);
    // The first two extremes both have size 2 and the halving starts with the third. The frames
    // add up to the whole duration: 4 to the first extreme, 4 times 8 between extremes and 4 back
    // to the centre make 40, or 1 s.
    const float extremes[] = {2.0f, -1.0f, 0.5f, -0.25f};
    for (float e : extremes) {
        Frames(8);
        EXPECT_NEAR(value.x, e, 1e-4f);
    }
    Frames(4);
    EXPECT_NEAR(value.x, 0.0f, 1e-4f);
    EXPECT_FALSE(pendulum.Sequence().IsActive());
}

TEST_F(AnimationTest, PendulumPlayAgainCompletesTheRunningSwing) {
    PendulumAnimator::Target target{[this] { return value; }, [this](Vector3 v) { value = v; }, [] { return 1.0f; },
                                    life.Token()};
    value = {0, 0, 0};
    PendulumAnimator pendulum(target);
    pendulum.Play();
    // Three frames leave the value off centre. The second Play() must finish that swing before it
    // takes its starting point, or the new swing would return to the shifted place instead of 0.
    Frames(3);
    pendulum.Play();
    Frames(40);
    EXPECT_NEAR(value.x, 0.0f, 1e-4f) << "swings never drift";
}

TEST_F(AnimationTest, PendulumWithOneOrNoShakes) {
    value = {0, 0, 0};
    // One shake over 1 s goes out for 20 frames, to the negative side first, and comes back in the
    // next 20.
    auto one = PendulumAnimation::DOPendulum([this] { return value; }, [this](Vector3 v) { value = v; }, {1, 0, 0},
                                             1.0f, 1, Engine::EaseType::Linear, 0.5f);
    Frames(20);
    EXPECT_NEAR(value.x, -1.0f, 1e-4f);
    Frames(20);
    EXPECT_NEAR(value.x, 0.0f, 1e-4f);
    EXPECT_FALSE(one.IsActive());

    // No shakes give a sequence of zero length that leaves the value alone.
    auto none = PendulumAnimation::DOPendulum([this] { return value; }, [this](Vector3 v) { value = v; }, {1, 0, 0},
                                              1.0f, 0, Engine::EaseType::Linear, 0.5f);
    EXPECT_FLOAT_EQ(none.Duration(), 0.0f);
    Frames(2);
    EXPECT_EQ(value.x, 0.0f);
}


// A punch springs back to where it started; a punch during one first ends it there; a
// punch after the end plays again. From the second punch on nothing new is made.
TEST_F(AnimationTest, PunchesNeverAddUpAndReplayWithoutAllocating) {
    Animation::Punchable punch({[this] { return value; }, [this](Vector3 v) { value = v; }}, life.Token());
    // Only the call to Punch() lies inside the scope, so allocations made by running frames are
    // not counted. The count is read before the scope ends.
    const auto punchAndCount = [&] {
        ::Granulo::Testing::AllocationScope scope;
        punch.Punch();
        return scope.ThisThread();
    };
    // The first punch stays outside the count, as it may allocate what the later ones reuse.
    punch.Punch();
    Frames(2);
    EXPECT_GT(value.x, 1.0f) << "punched out";
    EXPECT_EQ(punchAndCount(), 0u);
    // No frame has run since the second punch, so the call itself must have put the value back,
    // and exactly, before starting anew.
    EXPECT_EQ(value, Vector3(1, 1, 1)) << "the first punch ended where it started";
    Frames(2);
    EXPECT_GT(value.x, 1.0f) << "the second punch plays";
    Frames(20);
    EXPECT_EQ(value, Vector3(1, 1, 1)) << "back at the end";
    EXPECT_EQ(punchAndCount(), 0u);
    Frames(2);
    EXPECT_GT(value.x, 1.0f) << "a punch after the end plays again";
    Frames(20);
    EXPECT_EQ(value, Vector3(1, 1, 1));
}

}  // namespace
}  // namespace Veltro::Tools
