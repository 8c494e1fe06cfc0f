/*
 * Replaces the real output with a table of voices that tests can read directly. Calls only write
 * to that table: nothing sounds and no time passes, so a voice keeps sounding until its player
 * stops or releases it.
 */
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace AudioTesting {

// Records what players ask of the output; allocates nothing after construction.
class FakeOutput final : public Engine::IAudioOutput {
public:
    // At 1000 frames per second one frame is one millisecond, so a 0.8 s clip has 800 frames.
    static constexpr int Rate = 1000;

    struct Voice {
        bool taken = false;
        bool sounding = false;
        // A view only: the samples must outlive the sound.
        std::span<const std::int16_t> pcm;
        float volume = 0.0f;
        bool loop = false;
        Engine::MixerGroup group = Engine::MixerGroup::Sound;
        // Starts since the voice was last acquired, because AcquireVoice resets the record.
        int starts = 0;
    };

    int SampleRate() const override { return Rate; }
    bool IsAudible() const override { return false; }
    int AcquireVoice() override {
        for (int i = 0; i < static_cast<int>(voices.size()); ++i)
            if (!voices[i].taken) {
                voices[i] = Voice{};
                voices[i].taken = true;
                return i;
            }
        // Tells the caller that every voice is taken. The methods below ignore negative ids, so
        // the result can be passed on unchecked.
        return -1;
    }
    void ReleaseVoice(int v) override {
        if (v < 0) return;
        // Only the flags are cleared; samples, volume and group stay readable until the voice is
        // acquired again.
        voices[v].taken = false;
        voices[v].sounding = false;
    }
    void StartVoice(int v, std::span<const std::int16_t> pcm, float volume, bool loop,
                    Engine::MixerGroup group) override {
        if (v < 0) return;
        Voice& x = voices[v];
        x.sounding = true;
        x.pcm = pcm;
        x.volume = volume;
        x.loop = loop;
        x.group = group;
        ++x.starts;
    }
    void SetVoiceVolume(int v, float volume) override {
        if (v >= 0) voices[v].volume = volume;
    }
    void StopVoice(int v) override {
        if (v >= 0) voices[v].sounding = false;
    }

    int Taken() const {
        int n = 0;
        for (const Voice& v : voices) n += v.taken ? 1 : 0;
        return n;
    }
    // The one sounding voice (tests that play a single sound).
    const Voice* Sounding() const {
        for (const Voice& v : voices)
            if (v.sounding) return &v;
        return nullptr;
    }

    // The array never moves its elements, so pointers to a voice stay valid while others come and
    // go.
    std::array<Voice, 512> voices{};
};

// A clip of `seconds` at the fake rate: a quiet ramp, so resampling is visible.
inline std::shared_ptr<Engine::AudioClip> MakeClip(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under 300 still gives 300.
    std::vector<float> s(static_cast<std::size_t>(seconds * FakeOutput::Rate + 0.5f));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * static_cast<float>(i) / static_cast<float>(s.size());
    return std::make_shared<Engine::AudioClip>("test", FakeOutput::Rate, std::move(s));
}

}  // namespace AudioTesting
