/*
 * Synthesizes every kind of clip and measures its samples instead of comparing them with stored
 * audio. One table drives the checks on name, rate, length, level and ends; the other tests
 * compare clips with each other and try a second sample rate.
 */
#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Engine::AudioClip;
using Engine::ClipSynth;

// Counts sign changes between neighbouring samples, a rough measure of pitch for clips of equal
// length. Zero counts as positive: 0.2, -0.1, 0, 0.3 gives 2. An empty or one-sample clip gives 0.
int ZeroCrossings(const AudioClip& clip) {
    int n = 0;
    const auto s = clip.Samples();
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    return n;
}

TEST(ClipSynth, ClipsHaveTheirLengthsAndAreClean) {
    const ClipSynth synth;
    struct Case {
        const char* name;
        // Deferred, so that each clip is made inside the loop, under the trace that names its
        // case.
        std::function<std::shared_ptr<AudioClip>()> make;
        float length;
    };
    const Case cases[] = {
        {"click", [&] { return synth.Click(); }, ClipSynth::ClickLength},
        {"thud", [&] { return synth.SoftThud(); }, ClipSynth::ThudLength},
        {"chime_0", [&] { return synth.Chime(0); }, ClipSynth::ChimeLength},
        {"chime_4", [&] { return synth.Chime(4); }, ClipSynth::ChimeLength},
        {"coin", [&] { return synth.CoinJingle(); }, ClipSynth::CoinLength},
        {"whoosh", [&] { return synth.Whoosh(); }, ClipSynth::WhooshLength},
        {"fanfare", [&] { return synth.SuccessFanfare(); }, ClipSynth::FanfareLength},
        {"land_0", [&] { return synth.SandLand(0); }, ClipSynth::LandLength},
        {"land_2", [&] { return synth.SandLand(2); }, ClipSynth::LandLength},
        {"slam", [&] { return synth.SandSlam(); }, ClipSynth::SlamLength},
        {"clear", [&] { return synth.LineClear(); }, ClipSynth::ClearLength},
        {"theme", [&] { return synth.Theme(); }, ClipSynth::ThemeLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = c.make();
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->SampleRate(), Engine::AudioDevice::DefaultSampleRate);
        EXPECT_NEAR(clip->Length(), c.length, 1e-4f);
        // A double, so that rounding over thousands of samples does not swamp the small mean
        // tested below.
        double sum = 0.0;
        float peak = 0.0f;
        for (float s : clip->Samples()) {
            sum += s;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, ClipSynth::Peak + 1e-6f);
        // The lower bound catches a clip that keeps to the peak limit only by being almost silent.
        EXPECT_GT(peak, 0.2f);
        // The mean must be near zero: a constant offset would waste headroom and cause a jump at
        // start and stop.
        EXPECT_LT(std::fabs(sum / clip->Frames()), 1e-4);
        // Silent at both ends: no click when it starts, ends or loops.
        EXPECT_LT(std::fabs(clip->Samples().front()), 1e-3f);
        // The end may be ten times further from zero than the start, which leaves room for a
        // decaying tail.
        EXPECT_LT(std::fabs(clip->Samples().back()), 1e-2f);
    }
}

TEST(ClipSynth, HigherChimesRingHigherAndCallsRepeat) {
    const ClipSynth synth;
    int last = 0;
    for (int step = 0; step < ClipSynth::ChimeCount; ++step) {
        const int crossings = ZeroCrossings(*synth.Chime(step));
        // Strictly rising, so two steps with the same pitch fail too.
        EXPECT_GT(crossings, last) << step;
        last = crossings;
    }
    const auto a = synth.Whoosh(), b = synth.Whoosh();
    // Two calls on one synth must match sample for sample, so no state may carry over from call to
    // call.
    EXPECT_TRUE(std::equal(a->Samples().begin(), a->Samples().end(), b->Samples().begin()));
}

TEST(ClipSynth, FollowsTheSampleRate) {
    const ClipSynth synth(22050);
    const auto clip = synth.CoinJingle();
    EXPECT_EQ(clip->SampleRate(), 22050);
    // A frame at 22050 Hz lasts about 45 microseconds, so the tolerance allows about two frames of
    // rounding.
    EXPECT_NEAR(clip->Length(), ClipSynth::CoinLength, 1e-4f);
}

}  // namespace
