/*
 * Runs the device on SDL's dummy driver or in silent mode, so no sound hardware is needed. The
 * tests cover the path from player through mixer to device, the reuse of voice ids, and the
 * fallback when a second device is made while the first is alive.
 */
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Log.h"

namespace {

using Engine::AudioDevice;


TEST(AudioDevice, OpensOnTheDummyDriverAndPlays) {
    // The final 0 keeps a driver already chosen in the environment. The variable must be set
    // before the device opens.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioDevice device;
    EXPECT_TRUE(device.IsAudible());
    EXPECT_EQ(device.SampleRate(), AudioDevice::DefaultSampleRate);

    // The mixer refers to the device and the player to the mixer, so this order destroys each user
    // before what it uses.
    Engine::AudioMixer mixer{device};
    Engine::SoundPlayer player{mixer};
    player.SetClip(Engine::ClipSynth().Click());
    player.SetPitch(1.3f);
    player.Play();
    mixer.SetFloat("sound", -12.0f);
    EXPECT_TRUE(player.IsPlaying());
    // Playback time comes from Advance and not from the clock, so one call takes the click past
    // its end without waiting.
    mixer.Advance(1.0f);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioDevice, GrowsItsVoicesWhenAllAreTaken) {
    AudioDevice device(AudioDevice::Options{.silent = true, .initialVoices = 2});
    std::vector<int> voices;
    for (int i = 0; i < 5; ++i) voices.push_back(device.AcquireVoice());
    EXPECT_GE(device.VoiceCount(), 5);
    std::sort(voices.begin(), voices.end());
    // Sorting put equal ids side by side, so finding no adjacent pair proves that all five differ.
    EXPECT_EQ(std::adjacent_find(voices.begin(), voices.end()), voices.end());
    device.ReleaseVoice(voices[0]);
    // Growth may have left spare voices, yet the freed id must be handed out before them.
    EXPECT_EQ(device.AcquireVoice(), voices[0]);
}

TEST(AudioDevice, SecondDeviceRunsSilentWithAWarning) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> warnings;
    // Listening starts before either device exists, so the single warning expected below covers
    // both constructors.
    auto sub = Engine::Log::Listen([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    AudioDevice first;
    AudioDevice second;
    EXPECT_TRUE(first.IsAudible());
    EXPECT_FALSE(second.IsAudible());
    ASSERT_EQ(warnings.size(), 1u);
    // Silent devices still hand out voices and take every call.
    const int v = second.AcquireVoice();
    second.StartVoice(v, {}, 1.0f, false, Engine::MixerGroup::Sound);
    second.SetVoiceVolume(v, 0.5f);
    second.ReleaseVoice(v);
}

}  // namespace
