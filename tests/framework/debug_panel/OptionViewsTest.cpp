/*
 * Works the debug option pages as a user would. Tests add options to the router, make a page from
 * its template, then find controls by object name and click them. They compare the option's value,
 * the stored preference, the shown text and the page height. Control names come from the option or
 * invocation name without its spaces, so "Time Scale" is reached as "MoreTimeScale". The last test
 * steps an input field by itself, without a container.
 */
#include "framework/debug_panel/OptionViews.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/debug_panel/DebugPanelInstaller.h"
#include "framework/debug_panel/DebugPanelTemplates.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/MemoryFileSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace {

using namespace Orvane::DebugPanel;

// Searches depth first and tests the root itself before its children. The first match wins when
// names repeat, and null means there is none.
Engine::GameObject* FindIn(Engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (auto* found = FindIn(root.GetChild(i), name)) return found;
    return nullptr;
}

// The option pages made from the panel's own templates, with live tools.
class OptionViewsTest : public ::testing::Test {
protected:
    // The preferences and container are already built by their member initialisers when this body
    // runs. The mode, preferences and DiFactory are bound before the router is resolved, and tests
    // add options to that same router.
    OptionViewsTest() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Test");
        container.Bind<DebugToolsMode>().FromInstance(std::make_shared<DebugToolsMode>(DebugToolsMode{true}));
        container.Bind<Engine::IPreferences>().FromInstance(preferences);
        container.BindSingle<Orvane::Utils::DiFactory>();
        container.Install<DebugPanelInstaller>();
        router = container.Resolve<DebugOptionsRouter>();
        RegisterDebugPanelTemplates(nullptr);
    }
    // The app is the first member and would be destroyed last; resetting it here ends it while the
    // container and preferences still exist. The static state is then cleared for the next test.
    ~OptionViewsTest() override {
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    // Created through DiFactory so that the page gets its dependencies. The frame lets it start
    // and build its views, so options must be added before this call.
    Engine::GameObject& Page(const char* path) {
        auto& page = container.Resolve<Orvane::Utils::DiFactory>()->Instantiate<DebugComponent>(path);
        app->RunFrames(1);
        return page.gameObject();
    }
    // ASSERT_NE needs a void function and leaves only this helper, so the calling test carries on
    // after a failure. The named object must have a Toggle or a Button; a toggle is flipped, a
    // button's click is raised.
    static void Click(Engine::GameObject& page, const std::string& name) {
        Engine::GameObject* object = FindIn(page, name);
        ASSERT_NE(object, nullptr) << name;
        if (auto* toggle = object->GetComponent<Engine::Ui::Toggle>()) return toggle->SetIsOn(!toggle->isOn());
        object->GetComponent<Engine::Ui::Button>()->onClick.Raise();
    }
    static std::string TextIn(Engine::GameObject& page, const std::string& view, const std::string& child) {
        Engine::GameObject* object = FindIn(*FindIn(page, view), child);
        return object ? object->GetComponent<Engine::Ui::Text>()->text() : "<none>";
    }
    // The cast is unchecked, so the object must have a RectTransform.
    static float Height(Engine::GameObject& object) {
        return static_cast<Engine::Ui::RectTransform&>(object.transform()).sizeDelta().y;
    }

    std::unique_ptr<Engine::App> app;
    Engine::MemoryFileSystem files;
    // Built from the file system declared above it, so that order has to stay.
    std::shared_ptr<Engine::IPreferences> preferences = std::make_shared<Engine::FilePreferences>(files, "data");
    Engine::Di::Container container{"Project"};
    std::shared_ptr<DebugOptionsRouter> router;
};

TEST_F(OptionViewsTest, TheSliderStepsAClampedValueThatIsStoredAndResets) {
    std::vector<float> seen;
    auto scale = std::make_shared<RuntimeOption>("Time Scale", 0.0f, 5.0f, 1.0f, [&](float v) { seen.push_back(v); });
    router->AddOption(scale);
    // Starts at its maximum, so one step up tests the upper limit. It also has no change callback.
    router->AddOption(std::make_shared<RuntimeOption>("Gravity Coef", 0.5f, 3.0f, 3.0f, nullptr));
    Engine::GameObject& page = Page(DebugPanelTemplates::Values);

    EXPECT_EQ(TextIn(page, "ValuesTimeScale", "Min"), "0.00");
    EXPECT_EQ(TextIn(page, "ValuesTimeScale", "Max"), "5.00");
    EXPECT_EQ(TextIn(page, "ValuesTimeScale", "Value"), "1.00");
    Click(page, "MoreTimeScale");
    EXPECT_FLOAT_EQ(scale->Value, 1.25f);
    EXPECT_FLOAT_EQ(preferences->GetFloat("Time Scale", 0), 1.25f);
    EXPECT_EQ(TextIn(page, "ValuesTimeScale", "Value"), "1.25");
    Click(page, "MoreGravityCoef");
    EXPECT_EQ(TextIn(page, "ValuesGravityCoef", "Value"), "3.00") << "held at the top";
    // Six steps of 0.25 from 1.25 would reach -0.25, so the result 0 shows the lower limit at
    // work.
    for (int i = 0; i < 6; ++i) Click(page, "LessTimeScale");
    EXPECT_FLOAT_EQ(scale->Value, 0.0f) << "held at the bottom";
    Click(page, "ResetValues");
    EXPECT_FLOAT_EQ(scale->Value, 1.0f);
    // A reset goes through the change callback too, not just into the stored value.
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    // Two views over the footer.
    EXPECT_FLOAT_EQ(Height(page), 100 + 2 * 170);
}

TEST_F(OptionViewsTest, TheSwitchStoresOneOrZeroAndShowsItsState) {
    bool visible = true;
    router->AddOption(std::make_shared<ToggleOption>("Visible debug button", true, [&](bool on) { visible = on; }));
    Engine::GameObject& page = Page(DebugPanelTemplates::Switches);
    EXPECT_EQ(TextIn(page, "ToggleVisibledebugbutton", "State"), "ON");
    Click(page, "ToggleVisibledebugbutton");
    EXPECT_FALSE(visible);
    // The default -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(preferences->GetInt("Visible debug button", -1), 0);
    EXPECT_EQ(TextIn(page, "ToggleVisibledebugbutton", "State"), "OFF");
    Click(page, "ResetSwitches");
    EXPECT_TRUE(visible);
    EXPECT_EQ(preferences->GetInt("Visible debug button", -1), 1);
}

// Buttons are named after the invocation, not the option: "Clear Prefs" gives "ClearPrefs". The
// order of results follows the clicks, not the list.
TEST_F(OptionViewsTest, EachInvocationGetsAButtonThatRunsIt) {
    std::vector<std::string> ran;
    router->AddOption(std::make_shared<InvokableOption>(
        "Clear Saves", std::vector<InvokableOption::NamedInvocation>{{"Reset All", [&] { ran.push_back("all"); }},
                                                                     {"Clear Prefs", [&] { ran.push_back("prefs"); }}}));
    Engine::GameObject& page = Page(DebugPanelTemplates::Actions);
    EXPECT_EQ(TextIn(page, "ClearPrefs", "Caption"), "Clear Prefs");
    Click(page, "ClearPrefs");
    Click(page, "ResetAll");
    EXPECT_EQ(ran, (std::vector<std::string>{"prefs", "all"}));
}

TEST_F(OptionViewsTest, AnEmptyListLeavesThePageWithoutViews) {
    Engine::GameObject& page = Page(DebugPanelTemplates::Values);
    EXPECT_EQ(FindIn(page, "RuntimeOptionView"), nullptr);
    EXPECT_EQ(page.GetComponent<RuntimeOptionsPanel>()->CurrentOptions().size(), 0u);
    // With no views the height is the footer's 100 alone.
    EXPECT_FLOAT_EQ(Height(page), 100);
}

// The step is added or subtracted, or, when multiplies is set, multiplied or divided. Empty text
// counts as 0, so one step up gives "1". Division drops the fraction: 5 by 10 gives 0. Going up
// from 0 enters the step itself, as 0 times 10 would never leave 0. The product 20000000000 is
// held at 2147483647, the largest 32-bit signed integer.
TEST(DebugInputFieldTest, StepsEnterTheNextNumber) {
    Engine::App app;
    Engine::SceneManager::CreateScene("Test");
    auto& field = Engine::GameObject::Create("Field").AddComponent<DebugInputField>();
    std::string entered;
    auto sub = field.onEndEdit.Subscribe([&](const std::string& text) { entered = text; });
    const struct {
        const char* shown;
        long long step;
        bool multiplies;
        int direction;
        const char* next;
    } cases[] = {
        {"2", 1, false, 1, "3"},         {"2", 1, false, -1, "1"},  {"", 1, false, 1, "1"},
        {"50000", 10, true, -1, "5000"}, {"5", 10, true, -1, "0"}, {"0", 10, true, 1, "10"},
        {"2000000000", 10, true, 1, "2147483647"},
    };
    for (const auto& c : cases) {
        field.step = c.step;
        field.multiplies = c.multiplies;
        field.SetText(c.shown);
        field.StepBy(c.direction);
        EXPECT_EQ(entered, c.next) << c.shown << " by " << c.direction;
    }
    // No fixture cleans up here, so the static state is reset by hand.
    Engine::Application::Reset();
    Engine::Time::Reset();
}

}  // namespace
