#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace Engine {

// The game's sounds, made in code: soft envelopes, peaks below full scale and
// no DC offset. The same call always gives the same samples.
class ClipSynth {
public:
    static constexpr float ClickLength = 0.04f;
    static constexpr float ThudLength = 0.22f;
    static constexpr float ChimeLength = 0.8f;
    static constexpr int ChimeCount = 5;  // steps of a pentatonic scale
    static constexpr float CoinLength = 0.5f;
    static constexpr float WhooshLength = 0.4f;
    static constexpr float FanfareLength = 1.6f;
    static constexpr float LandLength = 0.26f;
    static constexpr int LandCount = 3;  // variants, so repeated landings do not sound alike
    static constexpr float SlamLength = 0.42f;
    static constexpr float ClearLength = 1.1f;
    static constexpr float ThemeBeatsPerMinute = 96.0f;
    static constexpr int ThemeBars = 4;
    static constexpr float ThemeLength = ThemeBars * 4 * 60.0f / ThemeBeatsPerMinute;
    static constexpr float Peak = 0.8f;

    explicit ClipSynth(int sampleRate = AudioDevice::DefaultSampleRate);

    std::shared_ptr<AudioClip> Click() const;
    std::shared_ptr<AudioClip> SoftThud() const;
    // step in [0, ChimeCount), clamped; higher steps ring higher.
    std::shared_ptr<AudioClip> Chime(int step) const;
    std::shared_ptr<AudioClip> CoinJingle() const;
    std::shared_ptr<AudioClip> Whoosh() const;
    std::shared_ptr<AudioClip> SuccessFanfare() const;
    // A block settling on sand: a soft low knock with a short sandy crunch. variant in
    // [0, LandCount), clamped; each is tuned a little differently.
    std::shared_ptr<AudioClip> SandLand(int variant) const;
    // A block dropped hard: a deeper knock, a louder burst of sand and a short rush before it.
    std::shared_ptr<AudioClip> SandSlam() const;
    // A region clearing: a rising sparkle over sand pouring away.
    std::shared_ptr<AudioClip> LineClear() const;
    // A few bars of melody over a soft pad; starts and ends in silence so it loops cleanly.
    std::shared_ptr<AudioClip> Theme() const;

private:
    int rate_;
};

}  // namespace Engine
