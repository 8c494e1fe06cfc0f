/*
 * Checks easing curves, single tweens, sequences and the tween helpers by stepping a loop in
 * frames of an eighth of a second, a value that binary floats hold exactly. A test builds tweens
 * over a Box through getter and setter functions, runs some seconds with Seconds, and compares the
 * values with ones worked out by hand. Further tests cover awaiting tweens, targets that are
 * destroyed, restarting and allocation. Tweens are advanced by the loop, so nothing but an
 * explicit call or a frame run changes a value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tasks/Tasks.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/tweens/TweenManager.h"
#include "tests/platform/tasks/TasksTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace Engine;

// Frames of 0.125 s, so that tween times are exact.
class TweenTest : public TasksTesting::LoopFixture {
protected:
    // Runs before the LoopFixture destructor, so the tweens are shut down while the task scheduler
    // and the current loop are still in place.
    ~TweenTest() override { TweenManager::Shutdown(); }
    // Turns seconds into whole frames. Adding 0.5 rounds to the nearest, because the cast alone
    // would cut 2.999 down to 2.
    void Seconds(double s) { steps.RunFrames(static_cast<int>(s / 0.125 + 0.5)); }

    FrameStepper steps{loop, 0.125};
};

// The functions returned here capture this, so a Box must stay where it is and outlive the tweens
// that use it. A copy's value would not be the one being animated.
struct Box {
    float value = 0.0f;
    Vector3 position;
    Vector3 scale{1, 1, 1};
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) { value = v; };
    }
    std::function<Vector3()> GetPosition() {
        return [this] { return position; };
    }
    std::function<void(Vector3)> SetPosition() {
        return [this](Vector3 v) { position = v; };
    }
    std::function<Vector3()> GetScale() {
        return [this] { return scale; };
    }
    std::function<void(Vector3)> SetScale() {
        return [this](Vector3 v) { scale = v; };
    }
};

TEST(Ease, MatchesHandComputedValues) {
    struct Case {
        EaseType type;
        float t, expected;
    };
    // Values come from the curve formulas. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and OutQuint
    // at 0.5 is 1 - 0.5^5 = 0.96875. The Back and Elastic curves leave the range 0 to 1 on
    // purpose, hence the negative values and those above 1.
    const Case cases[] = {
        {EaseType::Linear, 0.25f, 0.25f},        {EaseType::InSine, 0.5f, 0.2928932f},
        {EaseType::OutSine, 0.5f, 0.7071068f},   {EaseType::InOutSine, 0.25f, 0.1464466f},
        {EaseType::InQuad, 0.5f, 0.25f},         {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InOutQuad, 0.25f, 0.125f},    {EaseType::InOutQuad, 0.75f, 0.875f},
        {EaseType::InCubic, 0.5f, 0.125f},       {EaseType::OutCubic, 0.5f, 0.875f},
        {EaseType::InOutCubic, 0.25f, 0.0625f},  {EaseType::InQuart, 0.5f, 0.0625f},
        {EaseType::InOutQuart, 0.25f, 0.03125f}, {EaseType::OutQuint, 0.5f, 0.96875f},
        {EaseType::InOutQuint, 0.25f, 0.015625f}, {EaseType::InExpo, 0.5f, 0.03125f},
        {EaseType::OutExpo, 0.5f, 0.96875f},     {EaseType::InOutExpo, 0.25f, 0.015625f},
        {EaseType::InCirc, 0.5f, 0.1339746f},    {EaseType::OutCirc, 0.5f, 0.8660254f},
        {EaseType::InOutCirc, 0.25f, 0.0669873f}, {EaseType::InBack, 0.5f, -0.0876975f},
        {EaseType::OutBack, 0.5f, 1.0876975f},   {EaseType::InOutBack, 0.25f, -0.0996818f},
        {EaseType::InElastic, 0.5f, -0.015625f}, {EaseType::OutElastic, 0.5f, 1.015625f},
        {EaseType::InOutElastic, 0.25f, 0.0119694f}, {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::InBounce, 0.5f, 0.234375f},   {EaseType::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, 1e-5f) << static_cast<int>(c.type) << " at " << c.t;
    }
    // Covers the enum values from 0 up to InOutBounce, so a type added after that one would not be
    // checked here.
    for (int type = 0; type <= static_cast<int>(EaseType::InOutBounce); ++type) {
        EXPECT_FLOAT_EQ(Ease::Evaluate(static_cast<EaseType>(type), 0.0f), 0.0f) << type;
        EXPECT_FLOAT_EQ(Ease::Evaluate(static_cast<EaseType>(type), 1.0f), 1.0f) << type;
    }
}

TEST_F(TweenTest, ValueFollowsTheEaseAfterItsDelay) {
    Box box;
    box.value = 2.0f;
    auto linear = Tween::To(box.Get(), box.Set(), 10.0f, 1.0f).SetEase(EaseType::Linear).SetDelay(0.5f);
    Box eased;
    // The returned handle is dropped, yet the tween goes on running. At half time OutQuad gives 1
    // - 0.5^2 = 0.75.
    Tween::To(eased.Get(), eased.Set(), 1.0f, 1.0f);  // the default ease is OutQuad
    Seconds(0.5);
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    EXPECT_FLOAT_EQ(eased.value, 0.75f);
    Seconds(0.25);
    // A quarter of the way from 2 to 10: 2 + 8 * 0.25 = 4.
    EXPECT_FLOAT_EQ(box.value, 4.0f) << "start captured when the delay ended";
    Seconds(0.75);
    EXPECT_FLOAT_EQ(box.value, 10.0f);
    EXPECT_FALSE(linear.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    struct Case {
        bool complete;
        float value;
        int completed, killed;
    };
    // Kill leaves the value at 0.25 and calls OnKill alone. Complete jumps to 1 and calls both
    // OnComplete and OnKill.
    for (const Case c : {Case{false, 0.25f, 0, 1}, Case{true, 1.0f, 1, 1}}) {
        SCOPED_TRACE(c.complete ? "complete" : "kill");
        Box box;
        int completed = 0, killed = 0;
        auto t = Tween::To(box.Get(), box.Set(), 1.0f, 1.0f)
                     .SetEase(EaseType::Linear)
                     .OnComplete([&] { ++completed; })
                     .OnKill([&] { ++killed; });
        Seconds(0.25);
        c.complete ? t.Complete() : t.Kill();
        Seconds(0.5);
        EXPECT_FLOAT_EQ(box.value, c.value);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(killed, c.killed);
        EXPECT_FALSE(t.IsActive());
        t.Kill();  // a dead handle is harmless
        t.Complete();
        EXPECT_EQ(killed, c.killed);
    }
    // A default-constructed handle refers to no tween, and killing it must do nothing.
    Tween().Kill();
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float at0_5, at1_25, at1_5, end;
    };
    // At 1.25 s the second round is a quarter done. Restart is back at 0.25, Yoyo runs backwards
    // and is at 1 - 0.25 = 0.75, and Incremental builds on the first round with 1 + 0.25.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 0.25f, 0.5f, 1.0f},
        {LoopType::Yoyo, 0.5f, 0.75f, 0.5f, 0.0f},
        {LoopType::Incremental, 0.5f, 1.25f, 1.5f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Box box;
        auto t = Tween::To(box.Get(), box.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear).SetLoops(2, c.type);
        Seconds(0.5);
        EXPECT_FLOAT_EQ(box.value, c.at0_5);
        Seconds(0.75);
        EXPECT_FLOAT_EQ(box.value, c.at1_25);
        Seconds(0.25);
        EXPECT_FLOAT_EQ(box.value, c.at1_5);
        Seconds(0.5);
        EXPECT_FLOAT_EQ(box.value, c.end);
        EXPECT_FALSE(t.IsActive());
    }
    Box forever;
    auto pulse = Tween::To(forever.Get(), forever.Set(), 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Seconds(10.0);
    EXPECT_TRUE(pulse.IsActive());
    // An endless tween has no last round, so Complete goes to the end value. After 10 s the yoyo
    // has made 20 rounds and is back at its start, so the 1 must come from this call.
    pulse.Complete();
    EXPECT_FLOAT_EQ(forever.value, 1.0f);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacks) {
    Box a, b, c, d;
    c.value = -1.0f;
    std::vector<std::string> calls;
    auto lin = [](Box& box, float duration) {
        return Tween::To(box.Get(), box.Set(), 1.0f, duration).SetEase(EaseType::Linear);
    };
    auto seq = Sequence::Create();
    // The resulting timeline: a runs from 0 to 1 s, b joins it from 0 to 0.5, the pause lasts
    // until 1.5, where the callback sits, and d runs from 1.5 to 2. Insert places c at 0.25 to 0.5
    // without moving the end, so the length is 2 s.
    seq.Append(lin(a, 1.0f))
        .Join(lin(b, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("after interval " + std::to_string(d.value)); })
        .Insert(0.25f, lin(c, 0.25f))
        .Append(lin(d, 0.5f))
        .InsertCallback(0.0f, [&] { calls.push_back("start"); })
        .OnComplete([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    Seconds(0.125);
    EXPECT_FLOAT_EQ(a.value, 0.125f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    EXPECT_FLOAT_EQ(c.value, -1.0f) << "not started yet";
    Seconds(0.25);
    // At 0.375 s c is halfway through its quarter second, and it started from the -1 it had when
    // its turn came.
    EXPECT_FLOAT_EQ(c.value, 0.0f) << "half way from -1 to 1";
    Seconds(0.625);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    Seconds(0.75);
    EXPECT_FLOAT_EQ(d.value, 0.5f);
    EXPECT_EQ(calls.size(), 2u);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(d.value, 1.0f);
    // The zero in the text shows that the callback ran before d had moved.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "after interval 0.000000", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RelativeMovesInASequenceStartWhereThePreviousEnded) {
    Box box;
    auto swing = Sequence::Create();
    swing.Append(Tweens::MoveBy(box.GetPosition(), box.SetPosition(), {1, 0, 0}, 0.25f))
        .Append(Tweens::MoveBy(box.GetPosition(), box.SetPosition(), {-2, 0, 0}, 0.5f));
    Seconds(0.5);
    // The second move captures its start when it begins, at x = 1. Had it been captured while the
    // sequence was built, at x = 0, the move would end at -2 and not at -1.
    EXPECT_FLOAT_EQ(box.position.x, 1.0f - 2.0f * Ease::Evaluate(Ease::Default, 0.5f));
    Seconds(0.25);
    EXPECT_FLOAT_EQ(box.position.x, -1.0f);
}

TEST_F(TweenTest, NestedSequenceRestartsWithItsLoops) {
    Box box;
    auto inner = Sequence::Create();
    inner.Append(Tween::To(box.Get(), box.Set(), 1.0f, 0.5f).SetEase(EaseType::Linear));
    int rounds = 0;
    auto outer = Sequence::Create();
    outer.Append(inner).AppendCallback([&] { ++rounds; }).SetLoops(3);
    Seconds(0.75);
    // 0.75 s is the middle of the second round. The value is 0.5 because the inner tween went back
    // to its first start, 0. Starting from the 1 it had reached, it would not move at all.
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    Seconds(0.75);
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(box.value, 1.0f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, AwaitEndsWhenTheTweenCompletesOrIsKilled) {
    for (bool kill : {false, true}) {
        Box box;
        auto t = Tween::To(box.Get(), box.Set(), 1.0f, 1.0f);
        bool resumed = false;
        auto waiting = [](Tween tween, bool* flag) -> Task<void> {
            co_await tween.AwaitCompletion();
            *flag = true;
        }(t, &resumed);
        auto asTask = t.ToTask();
        Seconds(0.5);
        EXPECT_FALSE(resumed);
        if (kill) t.Kill();
        else Seconds(0.5);
        // Checked straight after Kill with no frame in between, so killing must resume the waiter
        // itself. The await ends normally and not with a cancellation.
        EXPECT_TRUE(resumed) << kill;
        EXPECT_TRUE(waiting.IsCompletedSuccessfully());
        EXPECT_TRUE(asTask.IsCompletedSuccessfully());
    }
    EXPECT_TRUE(Tween().ToTask().IsCompleted()) << "awaiting a dead handle ends at once";
}

struct Owner : Object {
    Box box;
};

TEST_F(TweenTest, TweenOfADestroyedTargetIsKilledWithoutTouchingIt) {
    auto owner = std::make_unique<Owner>();
    int writes = 0, completed = 0, killed = 0;
    Owner* raw = owner.get();
    // The getter and setter hold a raw pointer, so SetTarget is what stops the tween from using
    // them once the owner is gone. The counters are separate locals and can still be read
    // afterwards.
    auto t = Tween::To([raw] { return raw->box.value; }, [raw, &writes](float v) { raw->box.value = v; ++writes; },
                       1.0f, 1.0f)
                 .SetTarget(*owner)
                 .OnComplete([&] { ++completed; })
                 .OnKill([&] { ++killed; });
    auto seq = Sequence::Create();
    // The target is set on the child, not on the sequence. After the owner is gone the sequence
    // therefore runs out its 1 s and ends, skipping the child.
    seq.Append(Tween::To(owner->box.GetScale(), owner->box.SetScale(), Vector3{2, 2, 2}, 1.0f).SetTarget(*owner));
    auto waiting = t.ToTask();
    Seconds(0.25);
    const int before = writes;
    owner.reset();
    Seconds(1.0);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(t.IsActive());
    // A destroyed target ends the tween silently: neither callback runs, though a task waiting for
    // the tween still completes.
    EXPECT_EQ(completed + killed, 0);
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(seq.IsActive()) << "the sequence ran on without touching its dead child";
}

TEST_F(TweenTest, HelpersMoveScaleFadePunchAndFollowPaths) {
    Box box;
    box.position = {1, 1, 0};
    Tweens::MoveBy(box.GetPosition(), box.SetPosition(), {2, 0, 0}, 0.5f);
    Tweens::ScaleFrom(box.GetScale(), box.SetScale(), 3.0f, 0.5f);
    EXPECT_EQ(box.scale, (Vector3{3, 3, 3})) << "from is applied at once";
    Tweens::Fade(box.Get(), box.Set(), 0.5f, 0.5f).SetEase(EaseType::Linear);
    Seconds(0.5);
    EXPECT_EQ(box.position, (Vector3{3, 1, 0}));
    EXPECT_EQ(box.scale, (Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(box.value, 0.5f);

    // A punch swings around the start and comes back to it.
    struct PunchCase {
        int vibrato;
        float duration;
        bool swingsBelow;
    };
    // The short punch covers two frames and swings to one side, whereas the longer one with
    // vibrato 10 must also dip below the resting scale of 1.
    for (const auto& c : {PunchCase{1, 0.25f, false}, PunchCase{10, 1.0f, true}}) {
        Box p;
        float highest = 1.0f, lowest = 1.0f;
        Tweens::PunchScale(p.GetScale(), p.SetScale(), {0.15f, 0.15f, 0.15f}, c.duration, c.vibrato, 1.0f)
            .OnUpdate([&] {
                highest = std::max(highest, p.scale.x);
                lowest = std::min(lowest, p.scale.x);
            });
        // One frame more than the duration, so the tween has ended before p and the two extremes
        // its callbacks refer to go out of scope.
        Seconds(c.duration + 0.125);
        EXPECT_FLOAT_EQ(p.scale.x, 1.0f);
        EXPECT_GT(highest, 1.05f);
        EXPECT_EQ(lowest < 0.99f, c.swingsBelow) << c.vibrato;
    }

    Box walker, curve;
    // The starting position is not in the list: the path leads from the current (0, 0, 0) through
    // both points. It is 2 long, so at linear pace a quarter second covers 0.5 and half a second
    // reaches the corner.
    const std::vector<Vector3> points{{1, 0, 0}, {1, 1, 0}};
    Tweens::Path(walker.GetPosition(), walker.SetPosition(), points, 1.0f).SetEase(EaseType::Linear);
    Tweens::Path(curve.GetPosition(), curve.SetPosition(), points, 1.0f, PathType::CatmullRom, 10)
        .SetEase(EaseType::Linear);
    Seconds(0.25);
    EXPECT_NEAR(walker.position.x, 0.5f, 1e-5f);
    Seconds(0.25);
    EXPECT_NEAR(walker.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(walker.position.y, 0.0f, 1e-5f);
    // The curve gets a looser tolerance than the straight path, since it need not be at the corner
    // at exactly half time.
    EXPECT_NEAR(Vector3::Distance(curve.position, {1, 0, 0}), 0.0f, 0.1f) << "passes near the middle point";
    EXPECT_GT(curve.position.x, 0.0f);
    Seconds(0.5);
    EXPECT_EQ(walker.position, (Vector3{1, 1, 0}));
    EXPECT_NEAR(Vector3::Distance(curve.position, {1, 1, 0}), 0.0f, 1e-5f);
}

// A sequence without auto-kill parks at its end and plays again on Restart, from
// where its values are then, allocating nothing.
TEST_F(TweenTest, ParkedSequenceRestartsFromTheCurrentValues) {
    Box box;
    int completions = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::To(box.Get(), box.Set(), 10.0f, 0.5f).SetEase(EaseType::Linear))
        .Append(Tween::To(box.Get(), box.Set(), 0.0f, 0.5f).SetEase(EaseType::Linear))
        .SetAutoKill(false)
        .OnComplete([&] { ++completions; });
    Seconds(1.25);
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(completions, 1);
    auto done = seq.ToTask();
    EXPECT_TRUE(done.IsCompleted()) << "a parked tween counts as complete";

    box.value = 4.0f;
    Granulo::Testing::AllocationScope scope;
    seq.Restart();
    EXPECT_EQ(box.value, 4.0f) << "nothing is set back at once";
    EXPECT_FALSE(seq.IsComplete());
    Seconds(0.25);
    // Halfway from the 4 put in by hand towards 10, which is 7. Reusing the original start of 0
    // would give 5.
    EXPECT_NEAR(box.value, 4.0f + (10.0f - 4.0f) * 0.5f, 1e-4f) << "from the value it found";
    // A restart half-way starts over from there.
    seq.Restart();
    Seconds(0.5);
    EXPECT_NEAR(box.value, 10.0f, 1e-4f);
    Seconds(0.5);
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_EQ(scope.ThisThread(), 0u);
    // One completion from the first run and one from the last. The run that was restarted halfway
    // does not count.
    EXPECT_EQ(completions, 2);
    // With auto-kill off the sequence stays active after its end, so it has to be killed
    // explicitly.
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
    Box a, b, c;
    Tween::To(a.Get(), a.Set(), 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tweens::Path(b.GetPosition(), b.SetPosition(), {{1, 0, 0}, {1, 1, 0}}, 0.75f, PathType::CatmullRom)
        .SetLoops(-1);
    auto seq = Sequence::Create();
    seq.Append(Tween::To(c.Get(), c.Set(), 1.0f, 0.25f))
        .Join(Tweens::PunchScale(c.GetScale(), c.SetScale(), {0.2f, 0.2f, 0.2f}, 0.5f))
        .AppendCallback([] {})
        .SetLoops(-1, LoopType::Yoyo);
    auto waiting = seq.ToTask();
    // Half a second of warm-up, a full round of the sequence, before counting starts. The 100
    // frames after it cover 12.5 s and so many loop turns, where a restart could allocate.
    steps.RunFrames(4);
    {
        Granulo::Testing::AllocationScope scope;
        steps.RunFrames(100);
        EXPECT_EQ(scope.ThisThread(), 0u);
    }
    EXPECT_TRUE(seq.IsActive());
    seq.Kill();
    // The sequence loops without end, so the kill is what completes the task.
    EXPECT_TRUE(waiting.IsCompleted());
}

}  // namespace
