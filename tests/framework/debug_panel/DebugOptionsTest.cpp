/*
 * Covers the debug panel's options and its hot keys, both of which DebugToolsMode switches on or
 * off. The option tests get a router from the container, add options and check the values, the
 * callbacks and what lands in the preferences. The hot key tests play a text script through the
 * input system in steps of 0.1 seconds and count how often the actions ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/debug_panel/DebugOptions.h"
#include "framework/debug_panel/DebugPanelInstaller.h"
#include "framework/debug_panel/HotKeys.h"
#include "framework/debug_panel/SavesDebug.h"
#include "framework/saves/SaveContext.h"
#include "framework/saves/SaveIo.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/MemoryFileSystem.h"
#include "platform/storage/Preferences.h"

namespace {

using namespace Orvane::DebugPanel;

class DebugOptionsTest : public ::testing::Test {
protected:
    // Mode and preferences are bound before the installer runs and the router is resolved. Each
    // call adds its bindings again, so call it once per test.
    std::shared_ptr<DebugOptionsRouter> Router(bool active) {
        container.Bind<DebugToolsMode>().FromInstance(std::make_shared<DebugToolsMode>(DebugToolsMode{active}));
        container.Bind<Engine::IPreferences>().FromInstance(preferences);
        container.Install<DebugPanelInstaller>();
        return container.Resolve<DebugOptionsRouter>();
    }

    // Must stay above preferences, whose initializer uses it; members are initialized in
    // declaration order.
    Engine::MemoryFileSystem files;
    std::shared_ptr<Engine::IPreferences> preferences = std::make_shared<Engine::FilePreferences>(files, "data");
    Engine::Di::Container container{"Project"};
};

TEST_F(DebugOptionsTest, TheShippedBuildDropsEveryOption) {
    // A separate container in which the test binds no DebugToolsMode, so this covers what happens
    // when nobody turns the tools on.
    Engine::Di::Container shipped{"Shipped"};
    shipped.Bind<Engine::IPreferences>().FromInstance(preferences);
    shipped.Install<DebugPanelInstaller>();
    auto router = shipped.Resolve<DebugOptionsRouter>();
    int calls = 0;
    router->AddOption(std::make_shared<RuntimeOption>("Time Scale", 0.0f, 5.0f, 1.0f, [&](float) { ++calls; }));
    router->AddOption(std::make_shared<ToggleOption>("Visible debug button", true, [&](bool) { ++calls; }));
    router->AddOption(std::make_shared<InvokableOption>("Clear", std::vector<InvokableOption::NamedInvocation>{}));
    EXPECT_TRUE(router->Runtime().Options.empty());
    EXPECT_TRUE(router->Toggles().Options.empty());
    EXPECT_TRUE(router->Invokables().Options.empty());
    // Dropped options do not even get the callback that an accepted option receives when it is
    // added.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(preferences->HasKey("Time Scale"));
}

TEST_F(DebugOptionsTest, RuntimeOptionIsRestoredClampedAndStoredUnderItsName) {
    auto router = Router(true);
    // Stored before the option is added, because adding is what reads it back. The 9 lies above
    // the maximum of 5 and has to be cut down.
    preferences->SetFloat("Time Scale", 9.0f);
    std::vector<float> seen;
    auto scale = std::make_shared<RuntimeOption>("Time Scale", 0.0f, 5.0f, 1.0f, [&](float v) { seen.push_back(v); });
    // A null callback is allowed; the value is still set and stored.
    auto alpha = std::make_shared<RuntimeOption>("Panel alpha", 0.01f, 1.0f, 1.0f, nullptr);
    router->AddOption(scale);
    router->AddOption(alpha);

    EXPECT_FLOAT_EQ(scale->Value, 5.0f) << "a stored value is clamped";
    // The clamped value also replaces the 9 in the preferences.
    EXPECT_FLOAT_EQ(preferences->GetFloat("Time Scale"), 5.0f);
    EXPECT_FLOAT_EQ(alpha->Value, 1.0f) << "nothing stored: the default";
    EXPECT_FLOAT_EQ(preferences->GetFloat("Panel alpha"), 1.0f);
    scale->UpdateWith(-2.0f);
    // The callback runs once with the restored 5 when the option is added, and again when -2 is
    // clamped to 0.
    EXPECT_EQ(seen, (std::vector<float>{5.0f, 0.0f}));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_FLOAT_EQ(preferences->GetFloat("Time Scale", -1.0f), 0.0f);
    EXPECT_EQ(router->Runtime().Options.size(), 2u);
}

TEST_F(DebugOptionsTest, ToggleOptionIsStoredAsOneOrZero) {
    auto router = Router(true);
    preferences->SetInt("Visible debug button", 0);
    std::vector<bool> seen;
    auto visible = std::make_shared<ToggleOption>("Visible debug button", true, [&](bool v) { seen.push_back(v); });
    auto fresh = std::make_shared<ToggleOption>("Fresh", true, nullptr);
    router->AddOption(visible);
    router->AddOption(fresh);
    EXPECT_FALSE(visible->Value) << "the stored 0 beats the default";
    EXPECT_EQ(preferences->GetInt("Fresh", -1), 1);
    visible->UpdateWith(true);
    EXPECT_EQ(preferences->GetInt("Visible debug button", -1), 1);
    // The first entry comes from AddOption restoring the stored 0, the second from UpdateWith.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(DebugOptionsTest, SaveOptionsDriveTheSaveContextAndScheduler) {
    struct Scheduler : Orvane::Saves::ISaveScheduler {
        int requests = 0;
        void ScheduleSave() override { ++requests; }
    };
    auto scheduler = std::make_shared<Scheduler>();
    auto context = std::make_shared<Orvane::Saves::SaveContext>();
    auto fileSystem = std::make_shared<Engine::MemoryFileSystem>();
    container.Bind<Orvane::Saves::ISaveContext>().FromInstance(context);
    container.Bind<Orvane::Saves::ISaveScheduler>().FromInstance(scheduler);
    container.BindSingle<Orvane::Saves::EnableSaveDebug>();
    container.Bind<Engine::IFileSystem>().FromInstance(fileSystem);
    container.Bind<Orvane::Saves::SaveFolder>().FromInstance(std::make_shared<Orvane::Saves::SaveFolder>());
    container.Bind<Orvane::Saves::LocalSaveWorker>().WithId("Local").To<Orvane::Saves::LocalSaveWorker>().AsSingle();
    auto router = Router(true);
    // The stored 0 has to be in place before Initialize, since right after it the save context is
    // expected to be blocked already.
    preferences->SetInt("Enable saves", 0);
    container.Initialize();

    ASSERT_EQ(router->Toggles().Options.size(), 1u);
    EXPECT_TRUE(context->IsBlocked());
    EXPECT_FALSE(container.Resolve<Orvane::Saves::EnableSaveDebug>()->SavesEnabled()) << "stored off";
    router->Toggles().Options[0]->UpdateWith(true);
    EXPECT_TRUE(container.Resolve<Orvane::Saves::EnableSaveDebug>()->SavesEnabled());

    const auto& invokables = router->Invokables().Options;
    // The checks below index this list, so the size is asserted first. They also fix the order:
    // the schedule option comes before the clearing one.
    ASSERT_EQ(invokables.size(), 2u);
    EXPECT_EQ(invokables[0]->Name(), "ScheduleSave");
    // Invoke picks an entry by its name and returns whether it found one, which is why "Nothing"
    // gives false at the end.
    EXPECT_TRUE(invokables[0]->Invoke("Request Save"));
    EXPECT_EQ(scheduler->requests, 1);
    EXPECT_EQ(invokables[1]->Name(), "Clear Saves");
    ASSERT_EQ(invokables[1]->InvocationsList.size(), 3u);
    EXPECT_EQ(invokables[1]->InvocationsList[1].Name, "Clear Persistent");
    preferences->SetString("local:shop_tab", "x");
    EXPECT_TRUE(invokables[1]->Invoke("Clear Prefs"));
    EXPECT_FALSE(preferences->HasKey("local:shop_tab"));
    EXPECT_FALSE(invokables[1]->Invoke("Nothing"));
}

// --- Hot keys

class CountingKeyAction final : public KeyboardAction {
public:
    explicit CountingKeyAction(std::string key) : key_(std::move(key)) {}
    std::string Key() const override { return key_; }
    std::function<void()> Action() const override {
        // The returned function holds a plain pointer to this action, so the action must live as
        // long as the function can be called. The fixture's shared pointers see to that.
        return [this] { ++runs; };
    }
    // Mutable because Action() is const, and so the function it returns sees this object as const.
    mutable int runs = 0;

private:
    std::string key_;
};

class CountingClickAction final : public LeftMouseClickAction {
public:
    std::vector<std::string> Keys() const override { return {"Shift"}; }
    std::function<void()> Action() const override {
        return [this] { ++runs; };
    }
    mutable int runs = 0;
};

// A scripted input source feeding the input system frame by frame.
class HotKeysTest : public ::testing::Test {
protected:
    // Run moves the engine's static clock, so it is reset before other tests read it.
    ~HotKeysTest() override { Engine::Time::Reset(); }

    // Frame i runs at i * 0.1 seconds, so 10 frames cover script times from 0.0 to 0.9; an event
    // later than the last frame would not be played.
    void Run(const std::string& script, int frames, bool active = true) {
        auto input = std::make_shared<Engine::InputSystem>();
        input->gameplay().Enable();
        hotKeys = std::make_unique<HotKeyDebug>(std::make_shared<InputSystemDebugState>(input),
                                                std::make_shared<DebugToolsMode>(DebugToolsMode{active}));
        hotKeys->RegisterAction(fail);
        hotKeys->RegisterAction(restart);
        hotKeys->RegisterAction(click);
        Engine::ScriptedInputSource source(*input, Engine::InputScript::Parse(script), nullptr);
        double now = 0.0;
        for (int i = 0; i < frames; ++i) {
            // The order within a frame matters: the clock is set first, Pump delivers the input
            // due by that time, and Tick then sees it in the same frame.
            Engine::Time::BeginFrame(0.1, now);
            source.Pump(Engine::Time::unscaledTime());
            hotKeys->Tick();
            now += 0.1;
        }
    }

    std::shared_ptr<CountingKeyAction> fail = std::make_shared<CountingKeyAction>("F");
    std::shared_ptr<CountingKeyAction> restart = std::make_shared<CountingKeyAction>("R");
    std::shared_ptr<CountingClickAction> click = std::make_shared<CountingClickAction>();
    std::unique_ptr<HotKeyDebug> hotKeys;
};

// The right Alt key is used here and the left one in other tests, so either side counts. F goes
// down at 0.2 and stays down until 0.5, yet the action runs once. When R goes down at 0.7, Alt is
// still held but Ctrl is not, so nothing runs.
TEST_F(HotKeysTest, ChordsFireOnceOnTheFrameTheirKeyGoesDown) {
    Run("0.1 keydown LeftCtrl\n"
        "0.1 keydown RightAlt\n"
        "0.2 keydown F\n"     // fires
        "0.5 keyup F\n"
        "0.6 keyup LeftCtrl\n"
        "0.7 keydown R\n",    // Ctrl let go: nothing
        10);
    EXPECT_EQ(fail->runs, 1) << "held over several frames, the chord runs once";
    EXPECT_EQ(restart->runs, 0);
}

// F goes down at 0.1 with no modifier held. By 0.3 both modifiers are down, but F is no longer a
// new press.
TEST_F(HotKeysTest, ModifierPressedLastDoesNotTrigger) {
    Run("0.1 keydown F\n0.2 keydown LeftCtrl\n0.3 keydown LeftAlt\n", 6);
    EXPECT_EQ(fail->runs, 0);
}

// The press at 0.1 comes without Shift. The one at 0.4 has Shift held since 0.3 and counts once,
// although the button stays down until 0.6. Ctrl and Alt are not needed for clicks.
TEST_F(HotKeysTest, ClickActionNeedsItsKeysHeldAndAFreshPress) {
    Run("0.1 down 10 10\n0.2 up 10 10\n"                         // no Shift: nothing
        "0.3 keydown Shift\n0.4 down 10 10\n0.6 up 10 10\n",  // fires once
        10);
    EXPECT_EQ(click->runs, 1);
}

TEST_F(HotKeysTest, TheShippedBuildNeverRunsAChord) {
    // This chord would run F's action in active mode; only the false at the end stops it.
    Run("0.1 keydown LeftCtrl\n0.1 keydown LeftAlt\n0.2 keydown F\n", 5, false);
    EXPECT_EQ(fail->runs, 0);
    EXPECT_EQ(hotKeys->ActionCount(), 3u) << "registering still works";
}

}  // namespace
