/*
 * Checks the settings window from opening to closing: its hold on the pause, its save on close,
 * its three switches, the sections an opening button hides, and its look. The fixture builds a
 * canvas, registers the window's template and fills a container, and the tests open the window
 * through the WindowCreator bound there. The window works on the same pause controller, save
 * scheduler and sound and vibration states that the fixture holds, so a test reads its effects
 * straight from those objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/feedbacks/SettingsToggle.h"
#include "framework/feedbacks/Sounds.h"
#include "framework/feedbacks/Vibrations.h"
#include "framework/saves/SaveContext.h"
#include "framework/utils/BuildVersion.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/WindowCreator.h"
#include "framework/ui/WindowSettings.h"
#include "game/modes/shared/OpenSettingButton.h"
#include "game/modes/shared/SettingsWindow.h"
#include "game/modes/shared/SettingsWindowTemplate.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Text.h"
#include "platform/screen/Screen.h"
#include "platform/signals/SignalBus.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/screenshot/ReferenceImage.h"
#include "tests/support/ui/WindowCanvas.h"

namespace Veltro::Modes {
namespace {

using namespace Orvane::Feedbacks;

// Used for the screen and for the headless renderer alike; the reference picture holds only while
// the two agree.
constexpr int Width = 621, Height = 1344;

// Counts the requests and writes nothing, so a test can tell one save from two.
class CountingScheduler final : public Orvane::Saves::ISaveScheduler {
public:
    void ScheduleSave() override { ++saves; }
    int saves = 0;
};

// A game scene with a Local UI root over a backdrop, and a mode container that can open the
// settings window through its window creator.
class SettingsWindowTest : public ::testing::Test {
protected:
    SettingsWindowTest() {
        // The screen is static, so it is reset and sized before the app and the canvas are built
        // on it.
        Engine::Screen::Reset();
        Engine::Screen::SetSize(Width, Height);
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        sprites.AddProceduralSprites(128);

        const ::Granulo::Testing::WindowCanvas built = ::Granulo::Testing::BuildWindowCanvas();
        Engine::GameObject& canvas = *built.canvas;
        canvasTransform = &canvas.transform();

        // Registered before the window settings below refer to the template by SettingsWindowPath.
        RegisterSettingsWindowTemplate(&sprites);
        bus->DeclareSignal<SettingsChanged>();
        container.Bind<Engine::SignalBus>().FromInstance(bus);
        container.Bind<ISounds>().FromInstance(std::static_pointer_cast<ISounds>(sounds));
        container.Bind<IVibrations>().FromInstance(std::static_pointer_cast<IVibrations>(vibrations));
        container.Bind<Orvane::Saves::ISaveScheduler>().FromInstance(scheduler);
        container.Bind<Granulo::PauseController>().FromInstance(pause);
        auto settings = std::make_shared<Orvane::Ui::WindowSettings>(
            std::vector{Orvane::Ui::WindowTemplate::Of<SettingsWindow>(SettingsWindowPath)});
        // Runs before the binding, so the WindowCreator receives settings that are already
        // initialised.
        settings->Initialize();
        container.Bind<Orvane::Ui::WindowSettings>().FromInstance(settings);
        container.Bind<Orvane::Ui::WindowCreator>().To<Orvane::Ui::WindowCreator>().AsSingle();
    }
    ~SettingsWindowTest() override {
        // Takes down a window that a test left open while the pause controller, scheduler and
        // other members still exist. The static engine state is reset only after that.
        app.reset();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }

    // The creator is bound as a single instance, so a later Resolve in a test gets the one that
    // knows this window.
    SettingsWindow& Open() { return container.Resolve<Orvane::Ui::WindowCreator>()->CreateWindow<SettingsWindow>(); }
    // Steps whole frames until the given time has passed. The slack of 1e-6 absorbs rounding, so a
    // sum of frame times that lands a hair short of the end does not cost an extra frame.
    void Advance(double seconds) {
        const double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-6) app->Step();
    }
    // Finds the one T among the window's children, inactive ones included, and returns the Toggle
    // on the same object. If there is none, at(0) throws and fails the test instead of reading
    // past the vector.
    template <class T>
    Engine::Ui::Toggle& ToggleOf(SettingsWindow& window) {
        std::vector<T*> found;
        window.gameObject().GetComponentsInChildren(found, true);
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0)->template GetComponent<Engine::Ui::Toggle>();
    }
    static void Click(Engine::Ui::Button& button) {
        Engine::Ui::PointerEventData data;
        button.OnPointerClick(data);
    }
    static void Click(Engine::Ui::Toggle& toggle) {
        Engine::Ui::PointerEventData data;
        toggle.OnPointerClick(data);
    }

    std::unique_ptr<Engine::App> app;
    Engine::Transform* canvasTransform = nullptr;
    Engine::SpriteRegistry sprites;
    // A silent device lets the real Sounds service run without output. It has to stay above
    // sounds, whose mixer is built on it.
    Engine::AudioDevice device{Engine::AudioDevice::Options{.silent = true}};
    std::shared_ptr<SoundSaveable> sound = std::make_shared<SoundSaveable>();
    std::shared_ptr<Sounds> sounds =
        std::make_shared<Sounds>(sound, std::make_shared<SoundsView>(std::make_shared<Engine::AudioMixer>(device), 2));
    std::shared_ptr<VibrationSaveable> vibration = std::make_shared<VibrationSaveable>();
    std::shared_ptr<Vibrations> vibrations =
        std::make_shared<Vibrations>(vibration, std::make_shared<Engine::DesktopHaptics>());
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
    std::shared_ptr<Granulo::PauseController> pause = std::make_shared<Granulo::PauseController>();
    // Declared last and so destroyed first, while the services bound into it are still alive.
    Engine::Di::Container container{"Mode"};
};

TEST_F(SettingsWindowTest, PausesWhileOpenAndSavesOnceOnClose) {
    // With this lock in place the count is 2 while the window is open and 1 afterwards. A window
    // that cleared the pause outright would leave 0.
    pause->SetIsPaused(true);  // another holder
    SettingsWindow& window = Open();
    EXPECT_EQ(pause->LockCount(), 2);
    // Running for a while must neither take another lock nor ask for a save.
    Advance(0.6);
    EXPECT_EQ(pause->LockCount(), 2);
    EXPECT_EQ(scheduler->saves, 0);

    Click(*window.closeButton);
    EXPECT_EQ(pause->LockCount(), 1) << "releases its own lock only";
    EXPECT_EQ(scheduler->saves, 1);
    // Closing again must change nothing: a second release would take the other holder's lock and
    // bring the count to 0, and a second save would make 2.
    window.Close();
    Advance(0.3);
    EXPECT_EQ(pause->LockCount(), 1);
    EXPECT_EQ(scheduler->saves, 1) << "exactly one save per close";
    EXPECT_FALSE(container.Resolve<Orvane::Ui::WindowCreator>()->IsAnyWindowsOpened());
}

TEST_F(SettingsWindowTest, DestroyedWithoutClosingLeavesNoLock) {
    SettingsWindow& window = Open();
    EXPECT_TRUE(pause->IsPaused());
    // Skips Close, so the lock has to be released by the destruction itself. Saving belongs to
    // closing, and the count stays at 0.
    Engine::Destroy(window.gameObject());
    app->Step();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(scheduler->saves, 0);
}

TEST_F(SettingsWindowTest, TogglesSwitchSoundMusicAndVibration) {
    SettingsWindow& window = Open();
    Advance(0.6);
    struct Case {
        const char* name;
        Engine::Ui::Toggle* toggle;
        // A function and not a bool, so the stored flag is read afresh after each click.
        std::function<bool()> read;
    };
    const Case cases[] = {
        {"sound", &ToggleOf<SoundSettingsToggle>(window), [&] { return sound->SoundsEnabled; }},
        {"music", &ToggleOf<MusicSettingsToggle>(window), [&] { return sound->MusicEnabled; }},
        {"vibration", &ToggleOf<VibroSettingsToggle>(window), [&] { return vibration->VibrationsEnabled; }},
    };
    // Each switch starts on, goes off and comes back on. The stored flag and the "On" child are
    // both checked, since either could change without the other.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.read()) << c.name;
        Engine::GameObject* on = c.toggle->gameObject().Find("On");
        ASSERT_NE(on, nullptr);
        EXPECT_TRUE(on->activeSelf()) << c.name << " shows on";
        Click(*c.toggle);
        EXPECT_FALSE(c.read()) << c.name;
        EXPECT_FALSE(on->activeSelf()) << c.name << " shows off";
        Click(*c.toggle);
        EXPECT_TRUE(c.read()) << c.name;
    }
}

TEST_F(SettingsWindowTest, OpenButtonHidesTheUnwantedSections) {
    Engine::Ui::RectTransform& rect = Engine::Ui::CreateRect("SettingsButton", canvasTransform);
    auto& button = rect.gameObject().AddComponent<Engine::Ui::Button>();
    auto& open = rect.gameObject().AddComponent<OpenSettingButton>();
    // The component was added by hand, so it gets its dependencies from the fixture's container
    // here, before the first click.
    open.InjectFrom(container);

    // No frame has run since the components were added, so the click reaches OpenSettingButton
    // without waiting for one.
    Click(button);
    auto windows = container.Resolve<Orvane::Ui::WindowCreator>()->CurrentWindows();
    ASSERT_EQ(windows.size(), 1u);
    auto* window = dynamic_cast<SettingsWindow*>(windows[0]);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->objects.at(0).objectParent->activeSelf()) << "nothing unwanted: all shown";
    window->Close();
    // Closing takes some time. Once the first window is gone, the list below can again hold
    // exactly one.
    Advance(0.3);

    // Set on the same button after its first use, so the list has to be read at each opening.
    open.unwantedSettingsObjects = {SettingsWindow::SettingsObjects::Home};
    open.OpenSettings();
    windows = container.Resolve<Orvane::Ui::WindowCreator>()->CurrentWindows();
    ASSERT_EQ(windows.size(), 1u);
    window = dynamic_cast<SettingsWindow*>(windows[0]);
    // Confirms that entry 0 is the Home section, so the next check is about the right object.
    EXPECT_TRUE(window->objects.at(0).Compare(SettingsWindow::SettingsObjects::Home));
    EXPECT_FALSE(window->objects.at(0).objectParent->activeSelf());
}

TEST_F(SettingsWindowTest, LooksLikeItsReference) {
    sound->MusicEnabled = false;  // one switch off, to show both states
    SettingsWindow& window = Open();
    Advance(0.6);
    // The build's version changes with every commit; the picture shows a fixed one.
    auto* version = window.gameObject().GetComponentInChildren<Orvane::Utils::BuildVersionLabel>();
    ASSERT_NE(version, nullptr);
    // The real text is checked before it is replaced, so fixing the picture does not leave the
    // label untested.
    EXPECT_EQ(version->buildVersion->text(), "v" + Orvane::Utils::BuildVersion::Text());
    version->buildVersion->SetText("v1.0.0 (0123456789)");
    std::unique_ptr<Engine::IRenderer> renderer = Engine::RenderBackend::CreateHeadlessRenderer(Width, Height);
    // The fonts and the UI renderer are built on the renderer and declared after it, so they are
    // destroyed before it.
    Engine::FontLibrary fonts{*renderer};
    Engine::Ui::UiRenderer ui{*renderer, fonts, sprites};
    renderer->BeginFrame(Engine::Color::black());
    // Draws the window once, as Advance left it, and the pixels are then read back. Of 621 * 1344
    // = 834624 pixels, a share of 0.002, about 1669, may differ from the reference by more than
    // 12.
    ui.Draw();
    ::Granulo::Testing::ExpectMatchesReference(
        renderer->ReadPixels(),
        std::string(GRANULO_SOURCE_DIR) + "/tests/game/modes/shared/reference/settings_window.png",
        ::Granulo::Testing::ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002).MaxMeanLargestChannel(0.5));
}

}  // namespace
}  // namespace Veltro::Modes
