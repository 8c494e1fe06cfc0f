#include "framework/feedbacks/TapFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/feedbacks/GameFeedbacks.h"
#include "framework/feedbacks/SoundClips.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/audio/AudioDevice.h"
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

struct RecordingHaptics final : Engine::IHaptics {
    std::vector<Engine::HapticPreset> played;
    void Play(Engine::HapticPreset preset) override { played.push_back(preset); }
};

// The real sounds and vibrations over a silent device, counting what starts.
class TapFeedbackTest : public ::testing::Test {
protected:
    TapFeedbackTest() {
        Engine::SceneManager::CreateScene("Test");
        settings->tap.singleClip = "click";
        settings->tapVibro = Engine::HapticPreset::LightImpact;
        container.Bind<GameFeedbacks>().FromInstance(feedbacks);
        container.Bind<Orvane::Utils::ITemplateDecorator>().To<TapFeedbackDecorator>().AsSingle();
    }
    ~TapFeedbackTest() override {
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
    std::shared_ptr<GameFeedbacks> feedbacks = std::make_shared<GameFeedbacks>(
        std::make_shared<Sounds>(soundSwitch, std::make_shared<SoundsView>(std::make_shared<Engine::AudioMixer>(device), 2),
                                 played),
        std::make_shared<Vibrations>(vibrationSwitch, haptics), settings, std::make_shared<SynthSoundClips>());
    Engine::Di::Container container{"Test"};
};

TEST_F(TapFeedbackTest, EveryButtonAndToggleOfANewWindowTaps) {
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
    window.GetComponentInChildren<Engine::Ui::Toggle>(true)->SetIsOn(true);

    EXPECT_EQ(played->Count("click"), 2);
    EXPECT_EQ(played->Count("coin"), 1);
    EXPECT_EQ(haptics->played, std::vector<Engine::HapticPreset>(3, Engine::HapticPreset::LightImpact));
}

TEST_F(TapFeedbackTest, ThePlayersSwitchesSilenceTheTap) {
    auto& object = Engine::GameObject::Create("Button");
    auto& button = object.AddComponent<Engine::Ui::Button>();
    object.AddComponent<TapSoundButton>().InjectFrom(container);
    app->RunFrames(1);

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

TEST_F(TapFeedbackTest, VibrationButtonsPlayTheirPresetOnTheirButton) {
    auto& object = Engine::GameObject::Create("Buttons");
    auto& own = object.AddComponent<Engine::Ui::Button>();
    auto& target = Engine::GameObject::Create("Target", &object.transform()).AddComponent<Engine::Ui::Button>();
    auto& preset = object.AddComponent<PresetVibrationButton>();
    preset.vibrationType = Engine::HapticPreset::HeavyImpact;
    preset.InjectFrom(container);
    auto& targeted = object.AddComponent<PresetVibrationButton>();
    targeted.vibrationType = Engine::HapticPreset::Success;
    targeted.targetButton = &target;
    targeted.InjectFrom(container);
    object.AddComponent<ContinuousVibrationButton>().InjectFrom(container);
    app->RunFrames(1);

    own.onClick.Raise();
    target.onClick.Raise();
    EXPECT_EQ(haptics->played, (std::vector<Engine::HapticPreset>{Engine::HapticPreset::HeavyImpact,
                                                                  Engine::HapticPreset::Success}));
    EXPECT_EQ(played->Total(), 0);
}

}  // namespace
