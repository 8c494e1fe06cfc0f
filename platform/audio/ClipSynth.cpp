/*
 * Computes short sound effects and a looping tune from sines and filtered noise. Each clip method
 * fills a Buffer sized to its length, writing noise straight into the samples or mixing in notes
 * through Tone, Pad or Knock. Make then has Finish fade the ends, remove the offset and set the
 * peak, and wraps the result in a clip. Where a method assigns samples directly, that has to come
 * before any notes are added, or the notes would be wiped.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

constexpr double TwoPi = 6.283185307179586;

// Deterministic noise in [-1, 1], independent of the game's random generator.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 0 to 16777215; the division maps that to 0..2 and the
        // subtraction to -1..1.
        return static_cast<float>(state_ >> 8) / 8388607.5f - 1.0f;
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

// Twelve semitones double the frequency: Note(3) is 440 * 2^0.25, about 523 Hz, and Note(-12) is
// 220 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// The samples of one clip while it is built. Notes add to what is already there and may sum past
// full scale, because Finish rescales the total. Finish also moves the samples out, so it has to
// be the last call.
class Buffer {
public:
    Buffer(int rate, float seconds)
        : rate_(rate), data_(static_cast<std::size_t>(std::lround(seconds * rate))) {}

    int Rate() const { return rate_; }
    std::vector<float>& Data() { return data_; }

    // A tone with a few partials: quick attack, exponential decay, short release at its end.
    void Tone(float start, float length, float freq, float amp, float attack, float decay,
              std::initializer_list<std::pair<float, float>> partials = {{1.0f, 1.0f}}) {
        const std::size_t from = Sample(start);
        // A note running past the end of the clip is cut there, and one starting beyond it adds
        // nothing.
        const std::size_t to = std::min(data_.size(), Sample(start + length));
        // Notes shorter than 0.1 s get a release of 30% of their length instead of 30 ms: a 0.04 s
        // note releases over 0.012 s.
        const float release = std::min(0.03f, length * 0.3f);
        for (std::size_t i = from; i < to; ++i) {
            const float t = static_cast<float>(i - from) / rate_;
            // Both pieces equal 1 where they meet at `attack`, so the envelope has no jump there.
            float env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
            const float left = length - t;
            // The exponential never reaches zero by itself; without this ramp the note would stop
            // abruptly and click.
            if (left < release) env *= left / release;
            float s = 0.0f;
            for (auto [ratio, weight] : partials)
                s += weight * static_cast<float>(std::sin(TwoPi * freq * ratio * t));
            data_[i] += amp * env * s;
        }
    }

    // A pad note: slow swell in and out, gently detuned for warmth.
    void Pad(float start, float length, float freq, float amp) {
        const std::size_t from = Sample(start);
        const std::size_t to = std::min(data_.size(), Sample(start + length));
        for (std::size_t i = from; i < to; ++i) {
            const float t = static_cast<float>(i - from) / rate_;
            // A squared half sine is 0 at both ends, 1 in the middle and flat where it starts and
            // stops, so chords placed end to end join without a click.
            const float env = static_cast<float>(std::pow(std::sin(3.14159265 * t / length), 2.0));
            // The copy at 1.003 times the pitch drifts against the first: at 220 Hz it runs at
            // 220.66 Hz, a beat of about 0.66 per second.
            const double s = std::sin(TwoPi * freq * t) + 0.5 * std::sin(TwoPi * freq * 1.003 * t) +
                             0.15 * std::sin(TwoPi * freq * 2.0 * t);
            data_[i] += amp * env * static_cast<float>(s);
        }
    }

    // Removes DC and scales the peak to `peak`; the ends fade to zero over a few milliseconds.
    std::vector<float> Finish(float peak) {
        const std::size_t n = data_.size();
        if (n == 0) return std::move(data_);
        // 133 samples at 44100 Hz; the cap at half the clip keeps the two fades from overlapping.
        const std::size_t edge = std::min(n / 2, static_cast<std::size_t>(rate_ * 0.003f) + 1);
        std::vector<float> window(n, 1.0f);
        for (std::size_t i = 0; i < edge; ++i) {
            const float w = static_cast<float>(i) / edge;
            window[i] = w;
            window[n - 1 - i] = w;
        }
        double sum = 0.0, weight = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            data_[i] *= window[i];
            sum += data_[i];
            weight += window[i];
        }
        // Dividing by the window's sum, not by n, makes the subtraction of offset * window bring
        // the total to zero while the faded ends stay at zero. A plain mean taken off every sample
        // would lift the ends again.
        const float offset = static_cast<float>(sum / weight);
        float maxAbs = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            data_[i] -= offset * window[i];
            maxAbs = std::max(maxAbs, std::fabs(data_[i]));
        }
        // A silent clip is left as it is, since its scale would be a division by zero.
        if (maxAbs > 0.0f)
            for (float& s : data_) s *= peak / maxAbs;
        return std::move(data_);
    }

private:
    std::size_t Sample(float seconds) const {
        return static_cast<std::size_t>(std::max(0L, std::lround(seconds * rate_)));
    }
    int rate_;
    std::vector<float> data_;
};

std::shared_ptr<AudioClip> Make(const char* name, Buffer& b, float peak) {
    return std::make_shared<AudioClip>(name, b.Rate(), b.Finish(peak));
}

}  // namespace

// The floor also keeps a zero or negative rate out of the divisions by rate_.
ClipSynth::ClipSynth(int sampleRate) : rate_(std::max(8000, sampleRate)) {}

std::shared_ptr<AudioClip> ClipSynth::Click() const {
    Buffer b(rate_, ClickLength);
    Noise noise;
    float low = 0.0f;
    auto& d = b.Data();
    for (std::size_t i = 0; i < d.size(); ++i) {
        const float t = static_cast<float>(i) / rate_;
        low += 0.35f * (noise.Next() - low);  // soften the noise
        d[i] = 0.4f * low * std::exp(-t / 0.004f);
    }
    b.Tone(0.0f, ClickLength, 1800.0f, 0.6f, 0.0005f, 0.006f);
    return Make("click", b, Peak * 0.7f);
}

std::shared_ptr<AudioClip> ClipSynth::SoftThud() const {
    Buffer b(rate_, ThudLength);
    Noise noise;
    float low = 0.0f;
    double phase = 0.0;
    auto& d = b.Data();
    for (std::size_t i = 0; i < d.size(); ++i) {
        const float t = static_cast<float>(i) / rate_;
        const float freq = 55.0f + 45.0f * std::exp(-t / 0.04f);  // a falling drum-like pitch
        // The phase is summed step by step because the pitch changes, from 100 Hz at the start
        // towards 55 Hz; sin(TwoPi * freq * t) with a moving freq would sweep wrongly.
        phase += TwoPi * freq / rate_;
        low += 0.05f * (noise.Next() - low);
        const float attack = std::min(1.0f, t / 0.004f);
        d[i] = attack * (static_cast<float>(std::sin(phase)) * std::exp(-t / 0.06f) +
                         0.6f * low * std::exp(-t / 0.02f));
    }
    return Make("thud", b, Peak);
}

std::shared_ptr<AudioClip> ClipSynth::Chime(int step) const {
    static constexpr int steps[ChimeCount] = {3, 5, 7, 10, 12};  // C, D, E, G, A above A5
    // Step 2 gives Note(19), about 1319 Hz.
    const float freq = Note(12 + steps[std::clamp(step, 0, ChimeCount - 1)]);
    Buffer b(rate_, ChimeLength);
    // Partials at ratios that are not whole numbers give the metallic ring of a struck bar.
    b.Tone(0.0f, ChimeLength, freq, 1.0f, 0.002f, 0.25f, {{1.0f, 1.0f}, {2.76f, 0.25f}, {5.4f, 0.08f}});
    const char* names[ChimeCount] = {"chime_0", "chime_1", "chime_2", "chime_3", "chime_4"};
    return Make(names[std::clamp(step, 0, ChimeCount - 1)], b, Peak * 0.8f);
}

std::shared_ptr<AudioClip> ClipSynth::CoinJingle() const {
    Buffer b(rate_, CoinLength);
    const std::initializer_list<std::pair<float, float>> bright = {{1.0f, 1.0f}, {3.0f, 0.15f}, {5.0f, 0.05f}};
    b.Tone(0.0f, 0.09f, Note(14), 0.8f, 0.002f, 0.08f, bright);               // B5
    // Starts 10 ms before the first note ends, so no gap is heard between them.
    b.Tone(0.08f, CoinLength - 0.08f, Note(19), 0.9f, 0.002f, 0.12f, bright);  // E6
    return Make("coin", b, Peak * 0.85f);
}

std::shared_ptr<AudioClip> ClipSynth::Whoosh() const {
    Buffer b(rate_, WhooshLength);
    Noise noise;
    auto& d = b.Data();
    // Noise through a band-pass whose centre sweeps up, under a smooth swell.
    float lp = 0.0f, bp = 0.0f;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const float x = static_cast<float>(i) / d.size();
        const float centre = 300.0f + 2200.0f * x;
        // The filter's step per sample for this centre: 2500 Hz at 44100 Hz gives about 0.35.
        const float f = 2.0f * std::sin(3.14159265f * centre / rate_);
        // A two-integrator filter: the high-pass part uses lp and bp from the previous sample,
        // then bp and lp follow in that order. The factor on bp is the damping; a smaller one
        // makes the band narrower and more ringing.
        const float hp = noise.Next() - lp - 0.7f * bp;
        bp += f * hp;
        lp += f * bp;
        const float env = std::pow(std::sin(3.14159265f * x), 2.0f);
        d[i] = env * bp;
    }
    return Make("whoosh", b, Peak * 0.6f);
}

std::shared_ptr<AudioClip> ClipSynth::SuccessFanfare() const {
    Buffer b(rate_, FanfareLength);
    const std::initializer_list<std::pair<float, float>> brass = {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.15f}};
    const int arpeggio[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
    // Notes start every 0.12 s but last 0.2 s, so each overlaps the next; the last ends at 0.56 s,
    // just after the held chord enters at 0.5 s.
    for (int i = 0; i < 4; ++i) b.Tone(0.12f * i, 0.2f, Note(arpeggio[i]), 0.6f, 0.006f, 0.12f, brass);
    for (int i = 0; i < 4; ++i)
        b.Tone(0.5f, FanfareLength - 0.5f, Note(arpeggio[i]), 0.35f, 0.01f, 0.45f, brass);
    return Make("fanfare", b, Peak * 0.9f);
}

namespace {

// A knock whose pitch falls from `from` to `to` Hz, with a burst of filtered noise (the
// sand) that decays over `grit` seconds. Writes into the buffer from `start` on.
void Knock(Buffer& b, float start, float from, float to, float body, float grit, float gritAmount,
           std::uint32_t seed) {
    Noise noise;
    // The generator has a fixed start, so the seed picks a stretch of its sequence by skipping
    // that many values.
    for (std::uint32_t i = 0; i < seed; ++i) noise.Next();
    auto& d = b.Data();
    const int rate = b.Rate();
    float low = 0.0f, band = 0.0f;
    double phase = 0.0;
    for (std::size_t i = static_cast<std::size_t>(start * rate); i < d.size(); ++i) {
        const float t = static_cast<float>(i) / rate - start;
        // With 150 falling to 70 Hz, the pitch after 0.03 s is 70 + 80 / e, about 99 Hz.
        const float freq = to + (from - to) * std::exp(-t / 0.03f);
        phase += TwoPi * freq / rate;
        // Two one-pole stages: a dull rumble and a brighter crunch.
        const float n = noise.Next();
        low += 0.08f * (n - low);
        band += 0.45f * (n - band);
        // Subtracting the slower stage from the faster one removes the deepest part of the noise;
        // the 37 Hz wobble scales the rest between 0.4 and 1.6, which makes it grainy.
        const float crunch = (band - low) * (1.0f + 0.6f * std::sin(static_cast<float>(TwoPi) * 37.0f * t));
        const float attack = std::min(1.0f, t / 0.003f);
        d[i] += attack * (static_cast<float>(std::sin(phase)) * std::exp(-t / body) +
                          gritAmount * crunch * std::exp(-t / grit));
    }
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::SandLand(int variant) const {
    static constexpr float tuning[LandCount] = {1.0f, 0.89f, 1.12f};
    const int v = std::clamp(variant, 0, LandCount - 1);
    Buffer b(rate_, LandLength);
    // Variant 1 falls from 133.5 to 62.3 Hz. The seeds 1000, 2000 and 3000 give each variant
    // different noise as well as a different pitch.
    Knock(b, 0.0f, 150.0f * tuning[v], 70.0f * tuning[v], 0.05f, 0.045f, 0.9f, 1000u * (v + 1));
    const char* names[LandCount] = {"land_0", "land_1", "land_2"};
    return Make(names[v], b, Peak * 0.75f);
}

std::shared_ptr<AudioClip> ClipSynth::SandSlam() const {
    Buffer b(rate_, SlamLength);
    Noise noise;
    auto& d = b.Data();
    // The rush of the drop: noise swelling through a rising band-pass into the impact.
    const float rush = 0.08f;
    float lp = 0.0f, bp = 0.0f;
    for (std::size_t i = 0; i < static_cast<std::size_t>(rush * rate_) && i < d.size(); ++i) {
        const float x = static_cast<float>(i) / (rush * rate_);
        const float f = 2.0f * std::sin(3.14159265f * (600.0f + 1800.0f * x) / rate_);
        const float hp = noise.Next() - lp - 0.8f * bp;
        bp += f * hp;
        lp += f * bp;
        // The square keeps the rush faint until just before the impact: halfway through, its gain
        // is 0.0875 of a final 0.35.
        d[i] = 0.35f * x * x * bp;
    }
    // Adds from the moment the rush stops to the end of the clip.
    Knock(b, rush, 120.0f, 45.0f, 0.09f, 0.08f, 1.3f, 4242u);
    return Make("slam", b, Peak * 0.9f);
}

std::shared_ptr<AudioClip> ClipSynth::LineClear() const {
    Buffer b(rate_, ClearLength);
    // Sand pouring away: noise through a band that sinks, fading out.
    Noise noise;
    auto& d = b.Data();
    float lp = 0.0f, bp = 0.0f;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const float x = static_cast<float>(i) / d.size();
        const float f = 2.0f * std::sin(3.14159265f * (3200.0f - 2400.0f * x) / rate_);
        const float hp = noise.Next() - lp - 0.9f * bp;
        bp += f * hp;
        lp += f * bp;
        // The swell reaches full level after a quarter of the clip, while the linear fade runs
        // from the first sample, so the gain factor there is 0.75.
        d[i] = 0.25f * bp * std::sin(3.14159265f * std::min(1.0f, x * 4.0f) * 0.5f) * (1.0f - x);
    }
    // A quick rising run of bell notes, the last one left to ring.
    const std::initializer_list<std::pair<float, float>> bell = {{1.0f, 1.0f}, {2.0f, 0.3f}, {4.1f, 0.08f}};
    const int run[5] = {15, 19, 22, 27, 31};  // C6 E6 G6 C7 E7
    for (int i = 0; i < 5; ++i) {
        const float start = 0.06f * i;
        // The last note starts at 0.24 s and gets the remaining 0.86 s; the others overlap their
        // successors.
        const float length = i == 4 ? ClearLength - start : 0.3f;
        b.Tone(start, length, Note(run[i]), i == 4 ? 0.5f : 0.4f, 0.003f, i == 4 ? 0.3f : 0.1f, bell);
    }
    return Make("clear", b, Peak * 0.8f);
}

std::shared_ptr<AudioClip> ClipSynth::Theme() const {
    Buffer b(rate_, ThemeLength);
    // 0.625 s at 96 beats per minute, so a bar takes 2.5 s and the four bars 10 s.
    const float beat = 60.0f / ThemeBeatsPerMinute;
    const float bar = 4.0f * beat;
    // Semitones from A4 of the melody, one per beat (-100 rests); chords per bar.
    const int melody[ThemeBars * 4] = {-5, -2, 0, -2, -5, -7, -9, -7, -5, -2, 0, 3, 2, 0, -2, -100};
    const int chords[ThemeBars][3] = {{-21, -17, -14}, {-24, -21, -17}, {-28, -24, -21}, {-26, -22, -19}};
    for (int i = 0; i < ThemeBars * 4; ++i) {
        if (melody[i] == -100) continue;
        // Index 14 also covers the rest after it: it starts at 8.75 s and ends exactly with the
        // clip at 10 s.
        const float len = i == ThemeBars * 4 - 2 ? 2.0f * beat : beat;  // the last note holds
        b.Tone(i * beat, len, Note(melody[i]), 0.45f, 0.015f, 0.35f, {{1.0f, 1.0f}, {2.0f, 0.2f}, {3.0f, 0.08f}});
    }
    for (int c = 0; c < ThemeBars; ++c)
        for (int n : chords[c]) b.Pad(c * bar, bar, Note(n), 0.12f);
    return Make("theme", b, Peak * 0.7f);
}

}  // namespace Engine
