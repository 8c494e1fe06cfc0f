/*
 * Plays sounds from a pool of reusable players, with the fake output showing how many voices they
 * hold. Advance ends the sounds, but a player becomes idle only at the next Collect, so tests call
 * them in that order. The last test leaves both to the player loop.
 */
#include "platform/audio/SoundPool.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "tests/platform/audio/FakeOutput.h"
#include "tests/support/AllocationCounter.h"

namespace {

using AudioTesting::FakeOutput;
using AudioTesting::MakeClip;
using Engine::AudioMixer;
using Engine::SoundPool;

struct SoundPoolTest : ::testing::Test {
    FakeOutput out;
    AudioMixer mixer{out};
    SoundPool pool{mixer};
};

TEST_F(SoundPoolTest, GrowsPastItsBaseSizeAndShrinksBack) {
    EXPECT_EQ(pool.Size(), 100);
    EXPECT_EQ(pool.IdleCount(), 100);
    auto clip = MakeClip(0.2f);
    for (int i = 0; i < 150; ++i) pool.Play(clip);
    // The first 100 sounds use up the idle players and the other 50 are added on demand.
    EXPECT_EQ(pool.Size(), 150);
    EXPECT_EQ(pool.BusyCount(), 150);
    EXPECT_EQ(out.Taken(), 150);

    mixer.Advance(0.1f);
    pool.Collect();
    EXPECT_EQ(pool.BusyCount(), 150);  // still sounding

    mixer.Advance(0.15f);
    pool.Collect();
    // 0.1 + 0.15 = 0.25 s is past the clip's 0.2, so all are finished; the 50 above the base size
    // are dropped, not kept idle.
    EXPECT_EQ(pool.Size(), 100);
    EXPECT_EQ(pool.IdleCount(), 100);
    EXPECT_EQ(out.Taken(), 0);
}

TEST_F(SoundPoolTest, ReturnedPlayersAreReusedWithFreshSettings) {
    auto clip = MakeClip(0.2f);
    auto& a = pool.Play(clip, 0.3f, 2.0f);
    a.SetLoop(true);
    pool.Return(a);
    EXPECT_FALSE(a.IsPlaying());
    auto& b = pool.Take();
    // The player returned last is taken first although 99 others are idle, which keeps already
    // warmed buffers in use.
    EXPECT_EQ(&a, &b);
    EXPECT_FLOAT_EQ(b.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(b.Pitch(), 1.0f);
    EXPECT_FALSE(b.Loop());
    EXPECT_EQ(pool.Size(), 100);
}

TEST_F(SoundPoolTest, TakenPlayerStaysBusyUntilItHasPlayed) {
    auto& p = pool.Take();
    pool.Collect();
    // A taken player that has not started is silent, yet it must not be collected while its holder
    // sets it up.
    EXPECT_EQ(pool.BusyCount(), 1);
    p.SetClip(MakeClip(0.1f));
    p.PlayDelayed(0.2f);
    mixer.Advance(0.25f);
    pool.Collect();
    // 0.2 s of delay have passed and 0.05 s of the 0.1 s clip have sounded.
    EXPECT_EQ(pool.BusyCount(), 1);
    mixer.Advance(0.1f);
    pool.Collect();
    EXPECT_EQ(pool.BusyCount(), 0);
}

TEST_F(SoundPoolTest, PlayingAPooledSoundAllocatesNothingOnceWarm) {
    auto clip = MakeClip(0.1f);
    for (float pitch : {0.8f, 1.0f}) pool.Play(clip, 1.0f, pitch);  // warm the reused players
    mixer.Advance(0.2f);
    pool.Collect();
    Granulo::Testing::AllocationScope scope;
    for (int i = 0; i < 20; ++i) {
        // Pitches run from 0.8 to 1.18. The lowest needs the most frames, 100 / 0.8 = 125, and
        // lasts 0.125 s, so each sound ends within the 0.2 s step.
        pool.Play(clip, 0.5f, 0.8f + 0.02f * i);
        mixer.Advance(0.2f);
        pool.Collect();
    }
    EXPECT_EQ(scope.ThisThread(), 0u);
}

TEST(SoundPoolLoop, AdvancesAndCollectsOnTheCurrentLoop) {
    // Time is shared by the whole process, so it is reset here and again at the end.
    Engine::Time::Reset();
    Engine::PlayerLoop loop;
    Engine::PlayerLoop::SetCurrent(&loop);
    FakeOutput out;
    AudioMixer mixer{out};
    SoundPool pool{mixer, 4};
    // Mixer and pool were built while the loop was current and must stay attached to it after
    // this.
    Engine::PlayerLoop::SetCurrent(nullptr);

    auto& p = pool.Play(MakeClip(0.5f));
    double now = 0.0;
    int frames = 0;
    // The cap ends the test if the sound never finishes.
    while (p.IsPlaying() && frames < 100) {
        now += 0.1;
        Engine::Time::BeginFrame(0.1, now);
        loop.Run(Engine::LoopPhase::Update);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    // Nothing here calls Collect, so the loop itself must have returned the player.
    EXPECT_EQ(pool.BusyCount(), 0);
    Engine::Time::Reset();
}

}  // namespace
