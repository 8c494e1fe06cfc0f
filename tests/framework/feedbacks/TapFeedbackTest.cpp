/*
 * Follows a tap from the UI to its output: a raised click or toggle change reaches a feedback
 * component, which calls GameFeedbacks, which passes it to Sounds and Vibrations. PlayedSounds and
 * RecordingHaptics capture the results. Components get GameFeedbacks from the fixture's container,
 * through DiFactory for templates or InjectFrom for objects built by hand. The UI tests run one
 * frame after building their objects and before raising events, while the pitch test calls Tap
 * directly on a GameFeedbacks of its own.
 */
#include "framework/feedbacks/TapFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/feedbacks/GameFeedbacks.h"
#include "framework/feedbacks/SoundClips.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Selectable.h"

namespace {

using namespace Orvane::Feedbacks;

// Stores presets in call order, so a test can compare the exact sequence. It does no filtering: a
// missing entry means that the layers above held the haptic back.
struct RecordingHaptics final : Engine::IHaptics {
    std::vector<Engine::HapticPreset> played;
    void Play(Engine::HapticPreset preset) override { played.push_back(preset); }
};

// The real sounds and vibrations over a silent device, counting what starts.
class TapFeedbackTest : public ::testing::Test {
protected:
    TapFeedbackTest() {
        Engine::SceneManager::CreateScene("Test");
        // The feedbacks member was built before this body runs, but it shares this settings
        // object, so values set here or later in a test still reach it.
        settings->tap.singleClip = "click";
        settings->tapVibro = Engine::HapticPreset::LightImpact;
        container.Bind<GameFeedbacks>().FromInstance(feedbacks);
        container.Bind<Orvane::Utils::ITemplateDecorator>().To<TapFeedbackDecorator>().AsSingle();
    }
    ~TapFeedbackTest() override {
        // Scene objects are taken down while the container and feedbacks they were injected with
        // still exist. Left to member order, the app would be destroyed last.
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    Engine::AudioDevice device{Engine::AudioDevice::Options{.silent = true}};
    std::shared_ptr<SoundSaveable> soundSwitch = std::make_shared<SoundSaveable>();
    std::shared_ptr<VibrationSaveable> vibrationSwitch = std::make_shared<VibrationSaveable>();
    std::shared_ptr<PlayedSounds> played = std::make_shared<PlayedSounds>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<FeedbackSettings> settings = std::make_shared<FeedbackSettings>();
    // The initialiser uses the device, both switches, the recorders and the settings, so it must
    // stay declared below them: members are initialised in declaration order.
    std::shared_ptr<GameFeedbacks> feedbacks = std::make_shared<GameFeedbacks>(
        std::make_shared<Sounds>(soundSwitch, std::make_shared<SoundsView>(std::make_shared<Engine::AudioMixer>(device), 2),
                                 played),
        std::make_shared<Vibrations>(vibrationSwitch, haptics), settings, std::make_shared<SynthSoundClips>());
    Engine::Di::Container container{"Test"};
};

TEST_F(TapFeedbackTest, EveryButtonAndToggleOfANewWindowTaps) {
    // Two of the children have no feedback component and rely on the decorator. The third brings
    // its own with an override, to show that the decorator leaves it alone.
    Engine::Templates::Register("Test/TapWindow", [](Engine::Transform* parent) -> Engine::GameObject& {
        auto& root = Engine::GameObject::Create("Window", parent);
        Engine::GameObject::Create("Ok", &root.transform()).AddComponent<Engine::Ui::Button>();
        Engine::GameObject::Create("Switch", &root.transform()).AddComponent<Engine::Ui::Toggle>();
        auto& own = Engine::GameObject::Create("Coin", &root.transform());
        own.AddComponent<Engine::Ui::Button>();
        own.AddComponent<TapSoundButton>().overrideSound.emplace().singleClip = "coin";
        return root;
    });
    Orvane::Utils::DiFactory factory(container);
    Engine::GameObject& window = factory.InstantiateTemplate("Test/TapWindow", nullptr);
    app->RunFrames(1);

    std::vector<TapSound*> taps;
    window.GetComponentsInChildren(taps, true);
    EXPECT_EQ(taps.size(), 3u);  // the template's own one is kept, not doubled

    std::vector<Engine::Ui::Button*> buttons;
    window.GetComponentsInChildren(buttons, true);
    for (auto* button : buttons) button->onClick.Raise();
    // The toggle starts off, so this is a real change and raises its event; setting the value it
    // already has would not exercise the tap.
    window.GetComponentInChildren<Engine::Ui::Toggle>(true)->SetIsOn(true);

    // The plain button and the toggle use the clip from the settings, which makes two clicks, and
    // the third child plays its override. The override replaces just the sound, so the haptic is
    // the same for the three taps.
    EXPECT_EQ(played->Count("click"), 2);
    EXPECT_EQ(played->Count("coin"), 1);
    EXPECT_EQ(haptics->played, std::vector<Engine::HapticPreset>(3, Engine::HapticPreset::LightImpact));
}

TEST_F(TapFeedbackTest, ThePlayersSwitchesSilenceTheTap) {
    auto& object = Engine::GameObject::Create("Button");
    auto& button = object.AddComponent<Engine::Ui::Button>();
    // This object does not come from the factory, so nothing else would give the component its
    // GameFeedbacks.
    object.AddComponent<TapSoundButton>().InjectFrom(container);
    app->RunFrames(1);

    // Both switches are changed after everything is wired, so each tap has to consult their
    // current values. They also work apart: the first tap gives a haptic without sound, the second
    // a sound without a haptic, which leaves the haptic count at one.
    soundSwitch->SoundsEnabled = false;
    button.onClick.Raise();
    EXPECT_EQ(played->Total(), 0);
    EXPECT_EQ(haptics->played.size(), 1u);

    soundSwitch->SoundsEnabled = true;
    vibrationSwitch->VibrationsEnabled = false;
    button.onClick.Raise();
    EXPECT_EQ(played->Count("click"), 1);
    EXPECT_EQ(haptics->played.size(), 1u);
}

// Keeps the pitch of every sound asked for.
struct PitchSounds final : ISounds {
    std::vector<float> pitches;
    // Reports sounds as enabled, so a caller that asks first still goes on to PlaySound and its
    // pitch is recorded.
    bool SoundsEnabled() const override { return true; }
    void SetSoundsEnabled(bool) override {}
    bool MusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    void Mute() override {}
    void Unmute() override {}
    void PlayTheme(std::shared_ptr<const Engine::AudioClip>, float) override {}
    void PlaySound(std::shared_ptr<const Engine::AudioClip>, float, float pitch, float, float) override {
        pitches.push_back(pitch);
    }
    void SetMasterVolume(float, float) override {}
};

TEST_F(TapFeedbackTest, TapsVaryTheirPitchWithoutDrawingOnTheGamesRandomSequence) {
    settings->tap.minPitch = 0.9f;
    settings->tap.maxPitch = 1.1f;
    auto sounds = std::make_shared<PitchSounds>();
    // The fixture's feedbacks play through the real Sounds, which keeps no pitches, so this test
    // builds its own over the same settings object and its new pitch range.
    GameFeedbacks taps(sounds, std::make_shared<Vibrations>(vibrationSwitch, haptics), settings,
                       std::make_shared<SynthSoundClips>());
    // The first value after seeding with 7 is noted, then the seed is set again. If even one of
    // the 50 taps drew from this generator, the next value would be a later one in the sequence
    // and the comparison would fail.
    Engine::Random::InitState(7);
    const float expected = Engine::Random::value();
    Engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) taps.Tap();
    EXPECT_EQ(Engine::Random::value(), expected);
    const auto [low, high] = std::minmax_element(sounds->pitches.begin(), sounds->pitches.end());
    EXPECT_GE(*low, 0.9f);
    EXPECT_LE(*high, 1.1f);
    // The allowed range is 0.2 wide and the pitches must cover more than half of it, so a constant
    // or barely moving pitch fails even though it stays within the limits.
    EXPECT_GT(*high - *low, 0.1f);
}

TEST_F(TapFeedbackTest, VibrationButtonsPlayTheirPresetOnTheirOwnButton) {
    struct Case {
        Engine::HapticPreset preset;
        bool continuous;  // the curve-driven kinds play nothing here
    };
    for (const Case& c : {Case{Engine::HapticPreset::HeavyImpact, false}, Case{Engine::HapticPreset::Success, false},
                          Case{Engine::HapticPreset::Success, true}}) {
        // The recorder belongs to the fixture and outlives each pass, so presets from the previous
        // case must go before this one is compared.
        haptics->played.clear();
        auto& object = Engine::GameObject::Create("Button");
        auto& button = object.AddComponent<Engine::Ui::Button>();
        // A neighbour's button is not theirs.
        auto& other = Engine::GameObject::Create("Other", &object.transform()).AddComponent<Engine::Ui::Button>();
        if (c.continuous) {
            object.AddComponent<ContinuousVibrationButton>().InjectFrom(container);
        } else {
            auto& vibration = object.AddComponent<PresetVibrationButton>();
            vibration.vibrationType = c.preset;
            vibration.InjectFrom(container);
        }
        app->RunFrames(1);
        // The child's button is raised first: a component that had attached to it would add an
        // entry and break the exact comparison below. Just the click on its own object may play
        // the preset.
        other.onClick.Raise();
        button.onClick.Raise();
        EXPECT_EQ(haptics->played, c.continuous ? std::vector<Engine::HapticPreset>{}
                                                : std::vector<Engine::HapticPreset>{c.preset});
        // These components play a haptic without going through the tap, so no sound starts.
        EXPECT_EQ(played->Total(), 0);
    }
}

}  // namespace
