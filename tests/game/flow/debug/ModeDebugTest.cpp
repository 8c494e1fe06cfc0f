/*
 * Exercises the debug hot keys, level fields, labels and mode chooser against real
 * GameModesController and ModesOrderController objects. Alpha, Beta and Gamma each own a bus and
 * record the level signals fired on it, so a test sees both what a widget fired and which mode
 * received it. Most widgets are created inactive, given their collaborators and fields, and then
 * activated, after which their texts and options are checked. Alpha is current once the controller
 * is initialized, so signals for the current mode are expected on modes[0] until a test switches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/debug_panel/DebugOptions.h"
#include "framework/debug_panel/HotKeys.h"
#include "game/flow/debug/DebugPages.h"
#include "game/flow/debug/LevelHotKeys.h"
#include "game/flow/debug/ModeDebugColorProvider.h"
#include "game/flow/signals/LevelSignals.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/MemoryFileSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tests/game/flow/modes/ModesTestSupport.h"

namespace Veltro::Modes {
namespace {

using Testing::FakeLevels;

// A mode with its own bus that counts the level signals fired on it.
class BusMode final : public GameMode {
public:
    // Each signal is declared before it is subscribed to. The bus is copied into the base, not
    // moved, because the body still uses it. The callbacks capture this, so the object must stay
    // at one address, which holding it by shared_ptr ensures.
    BusMode(GameModeType type, std::shared_ptr<Engine::SignalBus> bus, std::shared_ptr<FakeLevels> levels)
        : GameMode(bus, nullptr, nullptr, nullptr, levels, levels, nullptr), levels(levels), type_(type) {
        bus->DeclareSignal<Granulo::LevelFailing>();
        bus->DeclareSignal<Granulo::LevelCompleting>();
        bus->DeclareSignal<Granulo::LevelRestarting>();
        bus->DeclareSignal<Granulo::SwitchingToHome>();
        subs.push_back(bus->Subscribe<Granulo::LevelFailing>([this] { fired.push_back("Fail"); }));
        subs.push_back(bus->Subscribe<Granulo::LevelCompleting>([this] { fired.push_back("Complete"); }));
        subs.push_back(bus->Subscribe<Granulo::LevelRestarting>([this] { fired.push_back("Restart"); }));
        subs.push_back(bus->Subscribe<Granulo::SwitchingToHome>([this] { fired.push_back("Home"); }));
    }
    GameModeType Type() const override { return type_; }
    Engine::Task<void> Enter() override { return Engine::CompletedTask(); }
    Engine::Task<void> Exit() override { return Engine::CompletedTask(); }

    std::shared_ptr<FakeLevels> levels;
    // Grows for the whole test, so later expectations include the earlier signals.
    std::vector<std::string> fired;
    std::vector<Engine::SignalSubscription> subs;

private:
    GameModeType type_;
};

struct ScriptedKeys final : Orvane::DebugPanel::IDebugInputState {
    bool IsKeyHeld(std::string_view key) const override {
        for (const std::string& k : held)
            if (k == key) return true;
        return false;
    }
    // The key in down stays set until the test changes it, so each Tick sees it as newly pressed.
    bool WentDownThisFrame(std::string_view key) const override { return key == down; }
    bool PointerWentDownThisFrame() const override { return false; }
    bool LeftMouseWentDownThisFrame() const override { return false; }
    std::vector<std::string> held;
    std::string down;
};

class ModeDebugTest : public ::testing::Test {
protected:
    ModeDebugTest() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        // The order fixes the indexes used in the tests: 0 is Alpha, 1 is Beta, 2 is Gamma. Each
        // mode gets its own bus and its own level numbers.
        for (GameModeType t : {GameModeType::Alpha, GameModeType::Beta, GameModeType::Gamma})
            modes.push_back(std::make_shared<BusMode>(t, std::make_shared<Engine::SignalBus>(),
                                                      std::make_shared<FakeLevels>()));
        project->DeclareSignal<SwitchedMode>();
        // The range constructor converts each pointer to the base type, as a vector of BusMode
        // pointers does not convert to a vector of GameMode pointers.
        controller = std::make_shared<GameModesController>(
            std::vector<std::shared_ptr<GameMode>>(modes.begin(), modes.end()), project);
        controller->Initialize();
        auto schedule = std::make_shared<ScheduledModeSwitchingSettings>();
        // Both sets are filled before SetupOrderLists is called on them. Gamma appears in neither.
        schedule->tutorialsSwitchingSets = {{GameModeType::Alpha, 3}, {GameModeType::Beta, 1}};
        schedule->mainSwitchingSets = {{GameModeType::Alpha, 3}, {GameModeType::Beta, 3}};
        schedule->SetupOrderLists();
        order = std::make_shared<ModesOrderController>(schedule, controller);
    }
    // The app goes first, while the controllers, buses and preferences handed to its widgets still
    // exist. The static Application state is reset after it.
    ~ModeDebugTest() override {
        app.reset();
        Engine::Application::Reset();
    }
    // Deactivates the object before the component is added, which leaves room to call Construct
    // and set the fields before SetActive(true).
    template <class T>
    T& Inactive(const char* name) {
        Engine::GameObject& o = Engine::Ui::CreateObject(name);
        o.SetActive(false);
        return o.AddComponent<T>();
    }
    Engine::Ui::Text& Label() { return Engine::Ui::CreateObject("Label").AddComponent<Engine::Ui::Text>(); }
    DebugInputField& Field() { return Engine::Ui::CreateObject("Field").AddComponent<DebugInputField>(); }

    std::unique_ptr<Engine::App> app;
    std::vector<std::shared_ptr<BusMode>> modes;
    std::shared_ptr<Engine::SignalBus> project = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<GameModesController> controller;
    std::shared_ptr<ModesOrderController> order;
    // Must stand above preferences, whose initializer uses it. Each test gets a new file system,
    // so no stored number carries over.
    Engine::MemoryFileSystem files;
    std::shared_ptr<Engine::IPreferences> preferences = std::make_shared<Engine::FilePreferences>(files, "data");
};

TEST_F(ModeDebugTest, HotKeysFireOnTheCurrentModeOnlyInADebugBuild) {
    auto keys = std::make_shared<ScriptedKeys>();
    // Both modifiers and F are down from the start, so in the first half only the build mode
    // decides whether the chord fires.
    keys->held = {"Left Ctrl", "Left Alt"};
    keys->down = "F";
    std::vector<std::string> logged;
    auto listening = Engine::Log::Listen([&](Engine::LogLevel, std::string_view text) { logged.emplace_back(text); });

    Orvane::DebugPanel::HotKeyDebug shipped(keys, std::make_shared<Orvane::DebugPanel::DebugToolsMode>());
    // The shipped object lives on the stack, so the shared_ptr gets a deleter that does nothing;
    // the default one would delete a local variable.
    LevelBasedHotkeysInitializer registersInShipped(std::shared_ptr<Orvane::DebugPanel::IHotKeyDebug>(
                                                        &shipped, [](auto*) {}),
                                                    controller);
    EXPECT_EQ(shipped.ActionCount(), 3u) << "the chords are registered even when inert";
    shipped.Tick();
    EXPECT_TRUE(modes[0]->fired.empty()) << "the shipped build never checks its chords";

    auto live = std::make_shared<Orvane::DebugPanel::HotKeyDebug>(
        keys, std::make_shared<Orvane::DebugPanel::DebugToolsMode>(Orvane::DebugPanel::DebugToolsMode{true}));
    LevelBasedHotkeysInitializer registers(live, controller);
    // X has no chord and must add nothing: four keys give three signals.
    for (const char* key : {"F", "C", "R", "X"}) {
        keys->down = key;
        live->Tick();
    }
    EXPECT_EQ(modes[0]->fired, (std::vector<std::string>{"Fail", "Complete", "Restart"}));
    ASSERT_FALSE(logged.empty());
    // Index 0 also shows that nothing was logged ahead of the F chord, neither by registering the
    // keys nor by the shipped tick.
    EXPECT_NE(logged[0].find("<color=cyan>HotKey 'F': LevelFailAction </color>"), std::string::npos) << logged[0];

    keys->held = {"Left Ctrl"};
    keys->down = "F";
    live->Tick();
    EXPECT_EQ(modes[0]->fired.size(), 3u) << "Alt must be held too";
}

// A text typed into a level field and the number that must be stored afterwards.
struct StoreCase {
    const char* typed;
    int stored;
};

TEST_F(ModeDebugTest, LevelFieldsStoreTheirNumberUnderTheModeNameOrTheTotalKey) {
    // Despite the variable's name, this widget is wired to modes[1] and the Beta type, so its key
    // ends in Beta and its restart goes to Beta's bus.
    auto& alphaLevel = Inactive<ChooseLevelDebug>("ChooseLevel");
    alphaLevel.Construct(modes[1]->levels, modes[1]->SignalBus(), std::make_shared<GameModeType>(GameModeType::Beta),
                         preferences);
    alphaLevel.field = &Field();
    auto& total = Inactive<ChooseModeLevelDebug>("ChooseModeLevel");
    total.Construct(order, controller, preferences);
    total.field = &Field();
    alphaLevel.gameObject().SetActive(true);
    total.gameObject().SetActive(true);
    app->Step();
    EXPECT_EQ(alphaLevel.field->text(), "2") << "a fresh device shows 2";
    EXPECT_EQ(total.field->text(), "2");

    // The order of the cases matters. 0 and -3 are raised to 1, 7 is stored as typed, and x is not
    // a number, so the 7 from the case before stays stored and is shown again.
    for (StoreCase c : {StoreCase{"0", 1}, StoreCase{"-3", 1}, StoreCase{"7", 7}, StoreCase{"x", 7}}) {
        alphaLevel.field->EndEdit(c.typed);
        EXPECT_EQ(preferences->GetInt("DebugLevelNumberBeta", 0), c.stored) << c.typed;
        EXPECT_EQ(alphaLevel.field->text(), std::to_string(c.stored)) << c.typed;
        total.field->EndEdit(c.typed);
        EXPECT_EQ(preferences->GetInt("DebugModeLevelNumber", 0), c.stored) << c.typed;
    }
    EXPECT_FALSE(preferences->HasKey("DebugLevelNumberAlpha"));

    // The level field acts on its own mode although Alpha is current: Beta's pending level becomes
    // 5 and Beta's bus gets the restart.
    alphaLevel.field->EndEdit("5");
    alphaLevel.MoveTo();
    EXPECT_EQ(modes[1]->levels->pending, 5);
    EXPECT_EQ(modes[1]->fired, (std::vector<std::string>{"Restart"}));

    // Here the number is a total over the modes, read back from ModesOrderController, and not the
    // level of a single mode.
    total.field->EndEdit("4");
    total.MoveTo();
    EXPECT_EQ(order->GetTotalPendingLevel(), 4);
    EXPECT_EQ(modes[0]->fired, (std::vector<std::string>{"Restart"})) << "restarts the current mode";
}

TEST_F(ModeDebugTest, LabelsShowTheModeAndItsLevels) {
    // Set before the labels are activated, because no frame is run later and the texts have to
    // come from the activation alone.
    modes[0]->levels->Set(4);
    modes[2]->levels->Set(3);  // total level 6
    auto& mode = Inactive<CurrentModeLabel>("Mode");
    mode.Construct(controller);
    mode.label = &Label();
    auto& name = Inactive<ModeNameDebug>("Name");
    name.Construct(modes[2], std::make_shared<ModeDebugColorProvider>());
    name.label = &Label();
    auto& level = Inactive<CurrentLevelLabel>("Level");
    level.Construct(modes[0]->levels);
    level.label = &Label();
    // Added to the level number on display: 4 + 1 gives "Level: 5".
    level.offset = 1;
    auto& gamma = Inactive<CurrentModeLevelLabel>("Gamma");
    gamma.Construct(controller);
    // Picks a mode by type: Gamma's 3 is expected even while Alpha is current.
    gamma.gameModeType = GameModeType::Gamma;
    gamma.label = &Label();
    auto& total = Inactive<CurrentTotalModeLevelLabel>("Total");
    total.Construct(order);
    total.label = &Label();
    for (Engine::Component* c : std::vector<Engine::Component*>{&mode, &name, &level, &gamma, &total})
        c->gameObject().SetActive(true);

    EXPECT_EQ(mode.label->text(), "Mode: Alpha");
    EXPECT_EQ(name.label->text(), "Gamma");
    EXPECT_EQ(name.label->color().r, 1.0f);
    EXPECT_EQ(name.label->color().g, 0.0f);
    EXPECT_EQ(level.label->text(), "Level: 5");
    EXPECT_EQ(gamma.label->text(), "Level: 3");
    EXPECT_EQ(total.label->text(), "Level: 6");
}

TEST_F(ModeDebugTest, ChoosingAModeSwitchesAndGoesHomeThere) {
    // The options are left unset here: activating choose has to fill them from the controller's
    // modes and select the current one.
    auto& dropdown = Engine::Ui::CreateObject("Dropdown").AddComponent<DebugDropdown>();
    dropdown.label = &Label();
    auto& choose = Inactive<ChooseModeDebug>("ChooseMode");
    choose.Construct(controller);
    choose.dropdownList = &dropdown;
    choose.gameObject().SetActive(true);
    EXPECT_EQ(dropdown.options, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.label->text(), "Alpha");

    dropdown.SetValue(2);
    // BusMode enters and exits at once, so the switch must be over when the call returns. The home
    // signal then has to arrive on Gamma's bus, not on that of the mode being left.
    Engine::Task<void> switching = choose.ChangeToSelectedMode();
    EXPECT_TRUE(switching.IsCompleted());
    EXPECT_EQ(controller->CurrentModeType(), GameModeType::Gamma);
    EXPECT_EQ(modes[2]->fired, (std::vector<std::string>{"Home"}));
    EXPECT_TRUE(modes[0]->fired.empty());
}

// Two ways to reach a bus: LevelDebug keeps the one it was given, Beta's here, although Alpha is
// current, while ModeLevelDebug goes through the controller to the current mode.
TEST_F(ModeDebugTest, LevelPagesEndTheLevelOnTheirBus) {
    auto& level = Engine::Ui::CreateObject("Level").AddComponent<LevelDebug>();
    level.Construct(modes[1]->SignalBus());
    level.Fail();
    level.Complete();
    level.Restart();
    EXPECT_EQ(modes[1]->fired, (std::vector<std::string>{"Fail", "Complete", "Restart"}));
    auto& current = Engine::Ui::CreateObject("ModeLevel").AddComponent<ModeLevelDebug>();
    current.Construct(controller);
    current.Complete();
    EXPECT_EQ(modes[0]->fired, (std::vector<std::string>{"Complete"}));
}

// Needs no modes or controller, so it runs outside the fixture with an app of its own and resets
// the static engine state itself.
TEST(ModeDebugWidgets, TheModeChoiceWrapsAndConfigLinesGrowWithTheirText) {
    Engine::App app;
    Engine::SceneManager::CreateScene("Test");
    auto& dropdown = Engine::Ui::CreateObject("Dropdown").AddComponent<DebugDropdown>();
    dropdown.label = &dropdown.gameObject().AddComponent<Engine::Ui::Text>();
    dropdown.options = {"Alpha", "Beta", "Gamma"};
    // With three options the step wraps both ways: 0 - 1 becomes 2, and 2 + 1 becomes 0.
    dropdown.StepBy(-1);
    EXPECT_EQ(dropdown.label->text(), "Gamma") << "back past the first";
    dropdown.StepBy(1);
    EXPECT_EQ(dropdown.value(), 0) << "on past the last";

    auto& element = Engine::Ui::CreateObject("Element").AddComponent<LevelConfigElement>();
    element.configInscription = &element.gameObject().AddComponent<Engine::Ui::Text>();
    // The text below has two line breaks and so three lines: 3 * 50 = 150. Setup must also write
    // that height into the RectTransform.
    element.lineHeight = 50;
    element.Setup("levelData: <b>{\n    \"goal\": 2\n}</b>");
    EXPECT_FLOAT_EQ(element.CalculatedHeight(), 150);
    EXPECT_FLOAT_EQ(static_cast<Engine::Ui::RectTransform&>(element.transform()).sizeDelta().y, 150);
    Engine::Application::Reset();
    Engine::Time::Reset();
}

TEST(ModeDebugColors, OnePerMode) {
    const ModeDebugColorProvider provider;
    const auto& colors = provider.Colors();
    ASSERT_EQ(colors.size(), 3u);
    // This fraction has no exact binary form, so it is compared within a few float steps. 1.0 is
    // exact, which lets the other two use EXPECT_EQ.
    EXPECT_FLOAT_EQ(colors.at(GameModeType::Alpha).g, 0.92156863f);
    EXPECT_EQ(colors.at(GameModeType::Beta).g, 1.0f);
    EXPECT_EQ(colors.at(GameModeType::Gamma).r, 1.0f);
}

}  // namespace
}  // namespace Veltro::Modes
