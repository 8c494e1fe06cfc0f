/*
 * Drives the settings checkboxes in both directions: at start the saved switch sets the checkbox
 * and its marker, and flipping the checkbox writes the switch and sends a SettingsChanged signal.
 * Make wires a toggle to the shared bus and a service, then runs one frame to start it. The
 * fixture's subscription appends signals to fired in the order they arrive, so tests can check
 * their count and contents. Switch values are read from the saved record itself, which shows what
 * a toggle wrote and not just what it displays.
 */
#include "framework/feedbacks/SettingsToggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/ui/Selectable.h"

namespace {

using namespace Orvane::Feedbacks;

class SettingsToggleTest : public ::testing::Test {
protected:
    SettingsToggleTest() {
        Engine::SceneManager::CreateScene("Test");
        bus->DeclareSignal<SettingsChanged>();
        sub = bus->Subscribe<SettingsChanged>([this](const SettingsChanged& s) { fired.push_back(s); });
    }
    ~SettingsToggleTest() override {
        // The app goes first, while the bus, services and audio device are still alive. As the
        // first declared member it would otherwise be destroyed last, after them.
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    // A toggle object with a marker child, started.
    template <class T, class Service>
    std::pair<Engine::Ui::Toggle*, Engine::GameObject*> Make(std::shared_ptr<Service> service, bool inverted) {
        auto& object = Engine::GameObject::Create("Toggle");
        auto& marker = Engine::GameObject::Create("On", &object.transform());
        auto& toggle = object.AddComponent<Engine::Ui::Toggle>();
        auto& settings = object.AddComponent<T>();
        // Service, inversion and marker are set before the frame below, because the component
        // needs them when it starts and shows the stored value.
        settings.Construct(bus, service);
        settings.inverted = inverted;
        settings.onMarker = &marker;
        app->RunFrames(1);
        return {&toggle, &marker};
    }

    std::unique_ptr<Engine::App> app = std::make_unique<Engine::App>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::vector<SettingsChanged> fired;
    Engine::SignalSubscription sub;
    Engine::AudioDevice device{Engine::AudioDevice::Options{.silent = true}};
    std::shared_ptr<SoundSaveable> sound = std::make_shared<SoundSaveable>();
    std::shared_ptr<Sounds> sounds = std::make_shared<Sounds>(
        sound, std::make_shared<SoundsView>(std::make_shared<Engine::AudioMixer>(device), 2));
};

TEST_F(SettingsToggleTest, CheckboxShowsTheSwitchXorInverted) {
    struct Case {
        bool setting, inverted, checked;
    };
    // The checkbox is setting xor inverted, so an enabled setting with inversion gives true xor
    // true = unchecked. The marker ignores the inversion and follows the setting.
    const Case cases[] = {{true, true, false}, {false, true, true}, {true, false, true}, {false, false, false}};
    for (const auto& c : cases) {
        sound->SoundsEnabled = c.setting;
        auto [toggle, marker] = Make<SoundSettingsToggle>(std::static_pointer_cast<ISounds>(sounds), c.inverted);
        EXPECT_EQ(toggle->isOn(), c.checked) << c.setting << c.inverted;
        EXPECT_EQ(marker->activeSelf(), c.setting) << c.setting << c.inverted;
    }
    // Showing a stored value is not a change: four toggles have started, two of them checked, and
    // no signal was sent.
    EXPECT_TRUE(fired.empty());
}

TEST_F(SettingsToggleTest, FlippingWritesTheSwitchAndFires) {
    auto [toggle, marker] = Make<SoundSettingsToggle>(std::static_pointer_cast<ISounds>(sounds), true);
    toggle->SetIsOn(true);  // checked with the default inversion: sounds off
    EXPECT_FALSE(sound->SoundsEnabled);
    EXPECT_FALSE(marker->activeSelf());
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Type, SettingsType::Sound);
    EXPECT_FALSE(fired[0].State);

    auto [music, musicMarker] = Make<MusicSettingsToggle>(std::static_pointer_cast<ISounds>(sounds), false);
    // Without inversion an unchecked box means off, so the value is written as it stands.
    music->SetIsOn(false);
    EXPECT_FALSE(sound->MusicEnabled);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].Type, SettingsType::Music);

    auto record = std::make_shared<VibrationSaveable>();
    auto vibrations = std::make_shared<Vibrations>(record, std::make_shared<Engine::DesktopHaptics>());
    auto [vibro, vibroMarker] = Make<VibroSettingsToggle>(std::static_pointer_cast<IVibrations>(vibrations), true);
    vibro->SetIsOn(true);
    EXPECT_FALSE(record->VibrationsEnabled);
    vibro->SetIsOn(false);
    EXPECT_TRUE(record->VibrationsEnabled);
    // One signal each from sound and music plus two from the vibration flips make four, and index
    // 3 is the flip back on: false xor true = enabled.
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[3].Type, SettingsType::Vibration);
    EXPECT_TRUE(fired[3].State);
}

}  // namespace
