/*
 * Exercises sounds, vibrations and their settings without audible output: calls go through Sounds
 * into a SoundsView over a silent device, and the checks read pool counts, mixer values and saved
 * records. Playback time is advanced by hand through Upkeep, so duration tests do not wait. The
 * later tests read settings from text and from the Settings asset, and put GameFeedbacks on top of
 * the same rig to follow a tap down to a player and a haptic.
 */
#include "framework/feedbacks/Sounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/feedbacks/GameFeedbacks.h"
#include "framework/feedbacks/SoundClips.h"
#include "framework/feedbacks/Vibrations.h"
#include "platform/audio/AudioDevice.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/settings/Settings.h"

namespace {

using namespace Orvane::Feedbacks;

// A silent device and mixer, a pool of 4 and the synthesised clips.
struct AudioRig {
    // Declared first because the mixer is built from it; reverse destruction then keeps the device
    // alive until the rig's other members are gone.
    Engine::AudioDevice device{Engine::AudioDevice::Options{.silent = true}};
    std::shared_ptr<Engine::AudioMixer> mixer = std::make_shared<Engine::AudioMixer>(device);
    std::shared_ptr<SoundsView> view;
    std::shared_ptr<SoundSaveable> record = std::make_shared<SoundSaveable>();
    std::shared_ptr<Sounds> sounds;
    SynthSoundClips clips;

    explicit AudioRig(int poolSize = 4) {
        view = std::make_shared<SoundsView>(mixer, poolSize);
        sounds = std::make_shared<Sounds>(record, view);
    }
    // Players in use are derived from the pool's size minus its idle ones, so the figure stays
    // right while the pool grows or shrinks.
    int Busy() const { return view->PlayerCount() - view->InactiveCount(); }
};

TEST(Sounds, MasterVolumeIsLinearInDecibels) {
    struct Case {
        float linear, decibels;
    };
    // The mapping is (linear - 1) x 80 decibels: 0.25 gives -0.75 x 80 = -60, and zero ends at the
    // finite floor of -80.
    const Case cases[] = {{1.0f, 0.0f}, {0.5f, -40.0f}, {0.0f, -80.0f}, {0.25f, -60.0f}};
    AudioRig rig;
    for (const auto& c : cases) {
        // Sound gets the complement of music, so swapped channels would show: at 0.25 music is -60
        // and sound, at 0.75, is -20.
        rig.sounds->SetMasterVolume(c.linear, 1.0f - c.linear);
        // Neither output starts at an expected decibel value, so a GetFloat that wrote nothing
        // could not pass by chance.
        float music = 1, sound = 1;
        ASSERT_TRUE(rig.mixer->GetFloat("music", music));
        ASSERT_TRUE(rig.mixer->GetFloat("sound", sound));
        EXPECT_FLOAT_EQ(music, c.decibels) << c.linear;
        EXPECT_FLOAT_EQ(sound, -80.0f - c.decibels) << c.linear;
    }
}

TEST(Sounds, PoolGrowsForABurstAndShrinksBack) {
    AudioRig rig(4);
    const auto click = rig.clips.Find("click");
    // No Upkeep runs between the calls, so none of the four players comes free and the last two
    // sounds each need a new one.
    for (int i = 0; i < 6; ++i) rig.sounds->PlaySound(click, 1, 1, 0, -1);
    EXPECT_EQ(rig.view->PlayerCount(), 6);
    EXPECT_EQ(rig.Busy(), 6);

    // A single step just past the clip's end both frees the six players and trims the pool back to
    // its starting four.
    rig.view->Upkeep(Engine::ClipSynth::ClickLength + 0.01f);
    EXPECT_EQ(rig.view->PlayerCount(), 4);
    EXPECT_EQ(rig.view->InactiveCount(), 4);
}

TEST(Sounds, DurationDecidesWhenAPlayerIsRecycled) {
    struct Case {
        float duration, delay, busyAt, freeAt;
    };
    const float whole = Engine::ClipSynth::ChimeLength;
    // Each pair of times brackets the expected end by 0.05 seconds. A duration of -1 plays the
    // whole clip, and 5 is capped at the clip's own length. With a delay of 0.5 and a duration of
    // 0.2 the end is at 0.7, between 0.65 and 0.75.
    const Case cases[] = {
        {0.2f, 0.0f, 0.15f, 0.25f},
        {-1.0f, 0.0f, whole - 0.05f, whole + 0.05f},
        {5.0f, 0.0f, whole - 0.05f, whole + 0.05f},
        {0.2f, 0.5f, 0.65f, 0.75f},  // the delay does not eat into the sound
    };
    for (const auto& c : cases) {
        AudioRig rig;
        rig.sounds->PlaySound(rig.clips.Find("chime2"), 1, 1, c.delay, c.duration);
        rig.view->Upkeep(c.busyAt);
        EXPECT_EQ(rig.Busy(), 1) << c.duration << " " << c.delay;
        // Upkeep takes the time passed since the last call, not an absolute time, so the second
        // step is the difference: 0.25 - 0.15 = 0.10 in the first case.
        rig.view->Upkeep(c.freeAt - c.busyAt);
        EXPECT_EQ(rig.Busy(), 0) << c.duration << " " << c.delay;
    }
}

TEST(Sounds, NothingPlaysWithSoundsOffOrWithoutAClip) {
    AudioRig rig;
    // Tried while sounds are still on, so it is the null clip and not the switch that stops
    // playback. Find returns null for an unknown name, which makes this a case callers can reach.
    rig.sounds->PlaySound(nullptr, 1, 1, 0, -1);
    rig.sounds->SetSoundsEnabled(false);
    rig.sounds->PlaySound(rig.clips.Find("click"), 1, 1, 0, -1);
    EXPECT_EQ(rig.Busy(), 0);
    EXPECT_EQ(rig.clips.Find("no such sound"), nullptr);
}

TEST(Sounds, MuteSequences) {
    enum Op { Mute, Unmute, SoundOff, MusicOff, SoundOn };
    struct Case {
        const char* name;
        bool sound, music;  // switches before
        std::vector<Op> ops;
        bool effectiveSound, effectiveMusic, savedSound, savedMusic;
    };
    // Muting hides the switches without changing them and is a state, not a counter: one Unmute
    // ends two Mutes. In "choice while muted" both start on, Mute silences both, SoundOff reaches
    // the record, and Unmute brings back music alone. In "turned on while muted" the record
    // becomes true, yet sound stays off because the mute still holds.
    const Case cases[] = {
        {"mute unmute", true, true, {Mute, Unmute}, true, true, true, true},
        {"one switch off", true, false, {Mute, Unmute}, true, false, true, false},
        {"unmute alone", true, true, {Unmute}, true, true, true, true},
        {"muted", true, true, {Mute}, false, false, true, true},
        {"mute twice", true, true, {Mute, Mute, Unmute}, true, true, true, true},
        {"choice while muted", true, true, {Mute, SoundOff, Unmute}, false, true, false, true},
        {"turned on while muted", false, true, {Mute, SoundOn}, false, false, true, true},
        {"unmute twice", false, false, {Mute, Unmute, Unmute}, false, false, false, false},
    };
    for (const auto& c : cases) {
        AudioRig rig;
        // The record is changed after Sounds was built over it. The expected results depend on
        // Sounds reading the shared record later and not keeping the values from construction.
        rig.record->SoundsEnabled = c.sound;
        rig.record->MusicEnabled = c.music;
        for (Op op : c.ops) {
            switch (op) {
                case Mute: rig.sounds->Mute(); break;
                case Unmute: rig.sounds->Unmute(); break;
                case SoundOff: rig.sounds->SetSoundsEnabled(false); break;
                case SoundOn: rig.sounds->SetSoundsEnabled(true); break;
                case MusicOff: rig.sounds->SetMusicEnabled(false); break;
            }
        }
        EXPECT_EQ(rig.sounds->SoundsEnabled(), c.effectiveSound) << c.name;
        EXPECT_EQ(rig.sounds->MusicEnabled(), c.effectiveMusic) << c.name;
        // The saved record holds the player's choice, never the mute.
        EXPECT_EQ(rig.record->SoundsEnabled, c.savedSound) << c.name;
        EXPECT_EQ(rig.record->MusicEnabled, c.savedMusic) << c.name;
    }
}

TEST(Sounds, ThemeFollowsTheMusicSwitch) {
    AudioRig rig;
    rig.sounds->PlayTheme(rig.clips.Find("theme"), 0.6f);
    EXPECT_TRUE(rig.view->Theme().IsPlaying());
    EXPECT_FLOAT_EQ(rig.view->Theme().Volume(), 0.6f);
    rig.sounds->Mute();
    // Silencing lowers the volume to zero, while the requested 0.6 is remembered apart from it and
    // comes back once music is allowed again.
    EXPECT_FLOAT_EQ(rig.view->Theme().Volume(), 0.0f);
    rig.sounds->Unmute();
    // The mute has been lifted by now, so the silence checked next comes from the switch alone.
    rig.sounds->SetMusicEnabled(false);
    EXPECT_FLOAT_EQ(rig.view->Theme().Volume(), 0.0f);
    rig.sounds->SetMusicEnabled(true);
    EXPECT_FLOAT_EQ(rig.view->Theme().Volume(), 0.6f);
}

TEST(Vibrations, PlayOnlyWhileEnabled) {
    auto haptics = std::make_shared<Engine::DesktopHaptics>();
    auto record = std::make_shared<VibrationSaveable>();
    Vibrations vibrations(record, haptics);
    vibrations.Impact(Engine::HapticPreset::LightImpact);
    vibrations.SetEnabled(false);
    vibrations.Impact(Engine::HapticPreset::HeavyImpact);
    EXPECT_FALSE(record->VibrationsEnabled);
    // Comparing the whole list shows that the heavy impact was dropped while vibration was off,
    // and that the light one played once.
    EXPECT_EQ(haptics->Played(), std::vector<Engine::HapticPreset>{Engine::HapticPreset::LightImpact});
}

TEST(FeedbackSettings, FirstStartSwitchesComeFromTheAsset) {
    FeedbackSettings unset;
    EXPECT_FALSE(unset.androidDefaultSettings.has_value());
    // Without a platform block the sound switch starts on.
    EXPECT_TRUE(SoundSaveable(unset).SoundsEnabled);

    FeedbackSettings settings;
    // The text has an Android block but no iOS one, so the iOS optional must stay empty. Music and
    // vibration are false here, which tells values read from the text apart from switches that
    // start on. The preset is stored as a number, and 4 reads back as LightImpact.
    Engine::ReadSettingsText(
        R"({"androidDefaultSettings": {"musicEnabled": false, "soundEnabled": true, "vibrationEnabled": false},
            "tap": {"singleClip": "click", "minPitch": 1, "maxPitch": 1}, "tapVibro": 4})",
        "test", settings);
    ASSERT_TRUE(settings.androidDefaultSettings.has_value());
    EXPECT_FALSE(settings.iosDefaultSettings.has_value());
    const SoundSaveable sound(settings);
    EXPECT_TRUE(sound.SoundsEnabled);
    EXPECT_FALSE(sound.MusicEnabled);
    EXPECT_FALSE(VibrationSaveable(settings).VibrationsEnabled);
    EXPECT_EQ(settings.tapVibro, Engine::HapticPreset::LightImpact);
}

TEST(GameFeedbacks, TapPlaysTheSoundAndTheHaptic) {
    AudioRig rig;
    auto haptics = std::make_shared<Engine::DesktopHaptics>();
    auto settings = std::make_shared<FeedbackSettings>();
    settings->tap.singleClip = "click";
    settings->tapVibro = Engine::HapticPreset::Success;
    settings->masterSoundsVolume = 0.5f;
    auto clips = std::make_shared<SynthSoundClips>();
    class Feedbacks final : public GameFeedbacks {
        using GameFeedbacks::GameFeedbacks;
    } feedbacks(rig.sounds, std::make_shared<Vibrations>(std::make_shared<VibrationSaveable>(), haptics), settings,
                clips);
    feedbacks.Initialize();
    // Initialize applies the master volume from the settings: (0.5 - 1) x 80 = -40 decibels.
    EXPECT_FLOAT_EQ(rig.sounds->SoundsVolume(), -40.0f);

    feedbacks.Tap();
    SingleAudio other;
    other.singleClip = "coin";
    // The argument replaces the clip from the settings for this one tap. The haptic still comes
    // from the settings, so two taps give two haptics.
    feedbacks.Tap(&other);
    ASSERT_EQ(rig.Busy(), 2);
    EXPECT_EQ(haptics->PlayedCount(), 2u);
    rig.view->Upkeep(Engine::ClipSynth::ClickLength * 1.3f);  // the click is over, the coin is not
    EXPECT_EQ(rig.Busy(), 1);
}

}  // namespace

namespace {

// Guards the asset's clip names. A misspelt name would make Find return null, and PlaySound
// ignores null, so the mistake would otherwise show up only as silence.
TEST(FeedbackAssets, SettingsNameKnownClips) {
    const auto settings = Engine::LoadSettings<Orvane::Feedbacks::FeedbackSettings>("Settings");
    ASSERT_TRUE(settings.androidDefaultSettings.has_value());
    Orvane::Feedbacks::SynthSoundClips clips;
    EXPECT_NE(clips.Find(settings.tap.Clip()), nullptr);
    EXPECT_NE(clips.Find(settings.music.clip), nullptr);
}

}  // namespace
