/*
 * Drives a player through a mixer into the fake output and checks both ends: the player's own
 * state and the voice it left in the table. Time moves only when a test calls Advance, so delays,
 * loops and clip ends fall at known moments. Expected times keep a small distance from each
 * boundary, so rounding of the summed steps cannot decide a result.
 */
#include "platform/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "tests/platform/audio/FakeOutput.h"
#include "tests/support/AllocationCounter.h"

namespace {

using AudioTesting::FakeOutput;
using AudioTesting::MakeClip;
using Engine::AudioMixer;
using Engine::MixerGroup;
using Engine::SoundPlayer;

// Advances in frame-sized steps, like the App would.
void AdvanceFor(AudioMixer& mixer, float seconds, float step = 0.01f) {
    // The small margin stops a sum that lands just under the target from adding a step: 0.03 s
    // takes three steps of 0.01. Steps are never shortened, so 0.025 s would advance 0.03.
    for (float t = 0.0f; t < seconds - 1e-6f; t += step) mixer.Advance(step);
}

// Members are destroyed in reverse, so the player goes before its mixer and the mixer before the
// output.
struct SoundPlayerTest : ::testing::Test {
    FakeOutput out;
    AudioMixer mixer{out};
    SoundPlayer player{mixer};
};

TEST_F(SoundPlayerTest, PlaysToTheEndOfTheClip) {
    player.SetClip(MakeClip(1.0f));
    player.Play();
    ASSERT_TRUE(player.IsPlaying());
    ASSERT_NE(out.Sounding(), nullptr);
    EXPECT_EQ(out.Sounding()->pcm.size(), 1000u);
    AdvanceFor(mixer, 0.98f);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Elapsed(), 0.98f, 1e-3f);
    // 0.98 + 0.03 = 1.01 s, just past the end of the one-second clip.
    AdvanceFor(mixer, 0.03f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(out.Taken(), 0);  // the voice went back
}

TEST_F(SoundPlayerTest, PlayDelayedStartsLate) {
    player.SetClip(MakeClip(1.0f));
    player.PlayDelayed(0.5f);
    // A delayed sound already counts as playing while it waits, though no voice is sounding yet.
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.IsWaiting());
    AdvanceFor(mixer, 0.4f);
    EXPECT_EQ(out.Sounding(), nullptr);
    mixer.Advance(0.2f);  // overshoots the delay by 0.1 s
    EXPECT_FALSE(player.IsWaiting());
    ASSERT_NE(out.Sounding(), nullptr);
    // 0.4 + 0.2 = 0.6 s against a delay of 0.5: the extra 0.1 s counts as played instead of being
    // lost, which keeps the end on time.
    EXPECT_NEAR(player.Elapsed(), 0.1f, 1e-4f);
    AdvanceFor(mixer, 0.89f);
    EXPECT_TRUE(player.IsPlaying());
    AdvanceFor(mixer, 0.02f);
    EXPECT_FALSE(player.IsPlaying());
}

// The mixer tells of each sound when it is heard, not when it is asked for.
TEST_F(SoundPlayerTest, MixerTellsOfEachSoundAsItStarts) {
    std::vector<const SoundPlayer*> started;
    auto subscription = mixer.SoundStarted.Subscribe([&](const SoundPlayer& p) { started.push_back(&p); });
    SoundPlayer late{mixer};
    late.SetClip(MakeClip(1.0f));
    late.PlayDelayed(0.5f);
    EXPECT_TRUE(started.empty());
    player.SetClip(MakeClip(1.0f));
    player.Play();
    EXPECT_EQ(started, std::vector<const SoundPlayer*>{&player});
    // Passes the delay of 0.5 s, so the late sound is reported now; the first one is still playing
    // and must not be reported again.
    AdvanceFor(mixer, 0.6f);
    EXPECT_EQ(started, (std::vector<const SoundPlayer*>{&player, &late}));

    SoundPlayer empty{mixer};
    empty.Play();  // no clip, nothing heard
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(SoundPlayerTest, PitchChangesThePlayedLength) {
    struct Case {
        float pitch, length;
        std::size_t frames;
    };
    // Length and frame count are both divided by the pitch: at 1.25 the one-second clip lasts 0.8
    // s and needs 800 frames. One player serves all rows, each sound ending before the next
    // begins.
    for (const Case c : {Case{1.0f, 1.0f, 1000}, Case{2.0f, 0.5f, 500}, Case{0.5f, 2.0f, 2000},
                         Case{1.25f, 0.8f, 800}}) {
        player.SetClip(MakeClip(1.0f));
        player.SetPitch(c.pitch);
        EXPECT_FLOAT_EQ(player.PlayedLength(), c.length) << c.pitch;
        player.Play();
        ASSERT_NE(out.Sounding(), nullptr);
        EXPECT_EQ(out.Sounding()->pcm.size(), c.frames) << c.pitch;
        AdvanceFor(mixer, c.length - 0.02f);
        EXPECT_TRUE(player.IsPlaying()) << c.pitch;
        AdvanceFor(mixer, 0.04f);
        EXPECT_FALSE(player.IsPlaying()) << c.pitch;
    }
}

TEST_F(SoundPlayerTest, PitchedBufferIsReadAtThePitch) {
    auto clip = MakeClip(1.0f);  // a ramp
    player.SetClip(clip);
    player.SetPitch(2.0f);
    player.Play();
    const auto pcm = out.Sounding()->pcm;
    // At pitch 2 output frame i falls exactly on source frame 2 * i, so the values match without
    // interpolation. The last index, 499, reads frame 998 of 1000.
    for (std::size_t i : {0u, 100u, 499u}) EXPECT_EQ(pcm[i], clip->Pcm()[2 * i]) << i;
}

TEST_F(SoundPlayerTest, SamePitchReusesItsBufferWithoutAllocating) {
    player.SetClip(MakeClip(1.0f));
    player.SetPitch(1.5f);
    player.Play();
    const std::int16_t* first = out.Sounding()->pcm.data();
    player.SetPitch(0.9f);
    // Pitch 0.9 needs about 1111 frames, more than the 909 or so for 1.1, so the buffer is large
    // enough for what follows.
    player.Play();  // a longer buffer: allocates once
    player.SetPitch(1.1f);
    // Counting begins only after the clip and the largest buffer exist.
    Granulo::Testing::AllocationScope scope;
    player.Play();   // fits in the buffer already made
    player.SetPitch(1.1f);
    player.Play();   // cached
    mixer.Advance(0.1f);
    player.Stop();
    player.SetPitch(1.0f);
    player.Play();   // the clip's own samples
    EXPECT_EQ(scope.ThisThread(), 0u);
    EXPECT_NE(first, nullptr);
}

TEST_F(SoundPlayerTest, LoopKeepsPlayingUntilStopped) {
    player.SetClip(MakeClip(0.3f));
    player.SetLoop(true);
    player.Play();
    EXPECT_TRUE(out.Sounding()->loop);
    AdvanceFor(mixer, 1.0f);
    EXPECT_TRUE(player.IsPlaying());
    // One second is three full rounds of 0.3 s plus 0.1 s: elapsed time wraps at each round.
    EXPECT_NEAR(player.Elapsed(), 0.1f, 1e-3f);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(out.Taken(), 0);
}

TEST_F(SoundPlayerTest, NothingPlaysWithoutAClipAndANewClipStops) {
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    player.SetClip(MakeClip(1.0f));
    player.Play();
    player.SetClip(MakeClip(1.0f));
    // Setting a clip stops the sound even if the new one has the same length, since the voice
    // still views the old samples.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(out.Taken(), 0);
}

TEST_F(SoundPlayerTest, GroupVolumeInDecibelsScalesTheVoice) {
    SoundPlayer music{mixer, MixerGroup::Music};
    player.SetClip(MakeClip(1.0f));
    music.SetClip(MakeClip(1.0f));
    player.SetVolume(0.8f);
    player.Play();
    music.Play();
    const FakeOutput::Voice* sound = nullptr;
    const FakeOutput::Voice* theme = nullptr;
    // The group recorded at the start tells the two voices apart. The pointers are kept so that
    // later volume changes show without another search.
    for (const auto& v : out.voices)
        if (v.sounding) (v.group == MixerGroup::Music ? theme : sound) = &v;
    ASSERT_TRUE(sound && theme);
    EXPECT_FLOAT_EQ(sound->volume, 0.8f);

    EXPECT_TRUE(mixer.SetFloat("sound", -6.0206f));  // while playing
    // -6.0206 dB is a factor of 0.5, so 0.8 * 0.5 = 0.4. It reaches the running voice without a
    // restart, and the music voice keeps its level.
    EXPECT_NEAR(sound->volume, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(theme->volume, 1.0f);
    EXPECT_TRUE(mixer.SetFloat("music", -80.0f));
    EXPECT_FLOAT_EQ(theme->volume, 0.0f);

    float db = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("music", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    // A name the mixer does not know is reported by false, for reading as well as writing.
    EXPECT_FALSE(mixer.SetFloat("SoundVolume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("master", db));
    EXPECT_FLOAT_EQ(mixer.GroupGain(MixerGroup::Music), 0.0f);
}

TEST(SoundPlayerLifetime, PlayerOutlivingItsMixerIsHarmless) {
    FakeOutput out;
    auto mixer = std::make_unique<AudioMixer>(out);
    SoundPlayer player{*mixer};
    player.SetClip(MakeClip(1.0f));
    player.Play();
    // Destroying the mixer in mid-sound must hand the voice back and detach the player, whose
    // later Play then does nothing.
    mixer.reset();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(out.Taken(), 0);
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
