/*
 * Exercises the debug panel from start to close. The fixture builds a scene, a container and
 * templates made in code; a test then registers entries and a panel, opens it through the factory
 * and steps the app so that its components start. After that it reads the tabs, the page's
 * children and the preferences. Entries, tab ids and the stored index are put in place before the
 * panel opens, as the checks concern what it finds then. The last two tests need no scene and
 * check header text and the tab-id limit alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/debug_panel/DebugPanel.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/storage/MemoryFileSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace {

using namespace Orvane::DebugPanel;

// A row of test data for AddEntries. The pointers are given string literals, so copies of a row
// stay valid after the list that held it is gone.
struct Entry {
    const char* name;
    const char* tabId;
    int priority;
    bool needToShow;
};

// A scene with a DebugPanelRoot, a container with the panel's services, and templates:
// a panel of `tabCount` tabs, headers, lines and the given entries under "DebugPanel/Main".
class DebugPanelTest : public ::testing::Test {
protected:
    // The preferences are made before the binding that hands them out. Tests change
    // tabSettings->ids after this constructor and count on the panel seeing the same shared
    // object.
    DebugPanelTest() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
        Engine::GameObject& canvas = Engine::Ui::CreateObject("Canvas");
        canvas.AddComponent<Engine::Ui::Canvas>();
        canvas.AddComponent<DebugPanelRoot>();

        preferences = std::make_shared<Engine::FilePreferences>(files, "data");
        container.Bind<Engine::IPreferences>().FromInstance(preferences);
        container.BindSingle<Orvane::Utils::DiFactory>();
        container.BindSingle<DebugComponentCatalog>();
        container.BindInterfacesTo<MainDebugComponentsProvider>().AsSingle();
        container.Bind<DebugTabSettings>().FromInstance(tabSettings);
        container.BindSingle<LastTabIndexProvider>();
        container.BindSingle<DebugPanelAlphaController>();
        container.BindSingle<DebugPanelFactory>();

        Engine::Templates::Register("Debug/Header", [](Engine::Transform* parent) -> Engine::GameObject& {
            auto& object = Engine::Ui::CreateObject("Header", parent);
            // The text sits on the header's own object, and Page() later tells headers from
            // entries by the DebugComponentHeader component.
            object.AddComponent<DebugComponentHeader>().SetHeader(&object.AddComponent<Engine::Ui::Text>());
            return object;
        });
        Engine::Templates::Register("Debug/Line", [](Engine::Transform* parent) -> Engine::GameObject& {
            // A line gets no marker component, so Page() reports it by its object name, "Line".
            return Engine::Ui::CreateObject("Line", parent);
        });
    }
    // This body runs before the members are destroyed, so the app goes while the container and
    // preferences still exist. Application and Time hold static state that would otherwise leak
    // into the next test.
    ~DebugPanelTest() override {
        app.reset();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }

    // Each entry needs two registrations under one path: the template that builds the object and
    // the catalog item that lists it. For "TimeScale" the path is the provider's Folder followed
    // by "/TimeScale". Call it before Open.
    void AddEntries(const std::vector<Entry>& entries) {
        auto catalog = container.Resolve<DebugComponentCatalog>();
        for (const Entry& e : entries) {
            const std::string path = std::string(MainDebugComponentsProvider::Folder) + "/" + e.name;
            // The entry is captured by value because the template runs when a panel is made, long
            // after the loop and its list are gone.
            Engine::Templates::Register(path, [e](Engine::Transform* parent) -> Engine::GameObject& {
                auto& object = Engine::Ui::CreateObject(e.name, parent);
                auto& component = object.AddComponent<DebugComponent>();
                component.SetTabId(e.tabId);
                component.SetPriority(e.priority);
                component.SetNeedToShow(e.needToShow);
                return object;
            });
            catalog->Add(MainDebugComponentsProvider::Folder, path);
        }
    }

    // Registers the recipe only; no panel exists until the factory instantiates it. The tab count
    // is independent of the number of tab ids, which lets tests make the two disagree.
    void RegisterPanel(int tabCount) {
        Engine::Templates::Register(DebugPanelFactory::TemplatePath, [tabCount](Engine::Transform* parent) -> Engine::GameObject& {
            auto& object = Engine::Ui::CreateObject("DebugPanel", parent);
            auto& panel = object.AddComponent<DebugPanel>();
            panel.canvasGroup = &object.AddComponent<Engine::Ui::CanvasGroup>();
            for (int i = 0; i < tabCount; ++i) {
                // Tabs are pushed in creation order, so index i in panel.tabs is the object "Tab"
                // plus i, and the stored tab index refers to the same position.
                auto& tabObject = Engine::Ui::CreateObject("Tab" + std::to_string(i), &object.transform());
                auto& tab = tabObject.AddComponent<DebugTab>();
                tab.background = &tabObject.AddComponent<Engine::Ui::Image>();
                tab.TabButton = &tabObject.AddComponent<Engine::Ui::Button>();
                tab.TabLabel = &Engine::Ui::CreateObject("Label", &tabObject.transform()).AddComponent<Engine::Ui::Text>();
                // Two opposite colours make selection visible: the selected tab has a white
                // background with a black label, an unselected one the reverse.
                tab.activeColor = Engine::Color::white();
                tab.disabledColor = Engine::Color::black();
                panel.tabs.push_back(&tab);
            }
            auto& page = Engine::Ui::CreateObject("Page", &object.transform()).AddComponent<DebugPage>();
            // These names must match the templates registered in the fixture's constructor.
            page.headerTemplate = "Debug/Header";
            page.separationLineTemplate = "Debug/Line";
            // Headers, entries and lines end up as children of this object, which is where Page()
            // looks for them.
            page.content = &Engine::Ui::CreateRect("Content", &page.transform());
            panel.debugPage = &page;
            return object;
        });
    }

    // The new panel has not started yet. Tests step the app once before they read its page, or
    // call SetUp themselves.
    DebugPanel& Open() { return container.Resolve<DebugPanelFactory>()->Create(); }

    // Keeps the tab's own order, so a comparison checks the sorting too. The handles are
    // dereferenced unchecked, so the entries must be alive.
    static std::vector<std::string> Names(const DebugTab& tab) {
        std::vector<std::string> names;
        for (const auto& c : tab.Components()) names.push_back(c->gameObject().name());
        return names;
    }
    // The page's children: headers by their text, entries and lines by object name.
    static std::vector<std::string> Page(const DebugPanel& panel) {
        std::vector<std::string> out;
        Engine::Transform& content = *panel.debugPage->content;
        for (std::size_t i = 0; i < content.childCount(); ++i) {
            Engine::GameObject& child = content.GetChild(i).gameObject();
            // An object queued for destruction can still be among the children. Skipping it keeps
            // the headers and lines of a page just left out of the result.
            if (child.destroyQueued()) continue;
            auto* header = child.GetComponent<DebugComponentHeader>();
            // The brackets tell a header from an entry: the entry "TimeScale" appears as "[Time
            // Scale]" followed by "TimeScale".
            out.push_back(header ? "[" + header->Name() + "]" : child.name());
        }
        return out;
    }

    // Members are destroyed in reverse order, so the container goes first and the file system, on
    // which the preferences are built, goes last.
    Engine::MemoryFileSystem files;
    std::unique_ptr<Engine::App> app;
    std::shared_ptr<Engine::IPreferences> preferences;
    std::shared_ptr<DebugTabSettings> tabSettings = std::make_shared<DebugTabSettings>();
    Engine::Di::Container container{"Project"};
};

// Lower priority comes first, so PanelAlpha (1) precedes TimeScale (2), and Hidden is dropped for
// its needToShow flag. Entries with an unknown tab id follow different rules: they come after the
// tab's own entries and ignore that flag.
TEST_F(DebugPanelTest, TabsListTheirEntriesByPriorityAndTheLastTakesUnknownTabs) {
    tabSettings->ids = {"Main", "Saves", "Levels"};
    AddEntries({{"TimeScale", "Main", 2, true},
                {"PanelAlpha", "Main", 1, true},
                {"Hidden", "Main", 0, false},
                {"ResetSaves", "Saves", 0, true},
                {"Stray", "Elsewhere", 5, false},
                {"EarlyStray", "Elsewhere", -1, true},
                {"LevelJump", "Levels", 3, true}});
    RegisterPanel(4);
    DebugPanel& panel = Open();
    app->Step();

    ASSERT_EQ(panel.tabs.size(), 4u);
    EXPECT_EQ(Names(*panel.tabs[0]), (std::vector<std::string>{"PanelAlpha", "TimeScale"}));
    EXPECT_EQ(Names(*panel.tabs[1]), (std::vector<std::string>{"ResetSaves"}));
    // EarlyStray has priority -1 and LevelJump 3, yet LevelJump leads: the tab's own entries are
    // placed first, and priority sorts the strays just among themselves.
    EXPECT_EQ(Names(*panel.tabs[2]), (std::vector<std::string>{"LevelJump", "EarlyStray", "Stray"}))
        << "unknown tab ids go last on the last tab, hidden or not";
    // With three ids for four tabs, strays go to the last tab that has an id, not to the fourth.
    EXPECT_TRUE(Names(*panel.tabs[3]).empty());
    EXPECT_EQ(panel.tabs[0]->TabLabel->text(), "Main");
    EXPECT_EQ(panel.tabs[3]->TabLabel->text(), "") << "a tab without an id stays unlabelled";

    EXPECT_EQ(panel.CurrentTab(), panel.tabs[0]) << "no stored index opens the first tab";
    EXPECT_EQ(Page(panel), (std::vector<std::string>{"[Panel Alpha]", "PanelAlpha", "Line", "[Time Scale]",
                                                     "TimeScale", "Line"}));
    // The canvas carries the DebugPanelRoot, so the panel is created beneath it.
    EXPECT_EQ(panel.transform().parent()->gameObject().name(), "Canvas");
}

TEST_F(DebugPanelTest, ClickingATabShowsItsPageAndStoresItsIndex) {
    tabSettings->ids = {"Main", "Saves"};
    AddEntries({{"TimeScale", "Main", 0, true}, {"ResetSaves", "Saves", 0, true}});
    RegisterPanel(2);
    // Stored before Open, since the panel chooses its first tab from this value.
    preferences->SetInt(LastTabIndexProvider::Key, 1);
    DebugPanel& panel = Open();
    app->Step();

    EXPECT_EQ(panel.CurrentTab(), panel.tabs[1]) << "the stored tab opens";
    EXPECT_EQ(Page(panel), (std::vector<std::string>{"[Reset Saves]", "ResetSaves", "Line"}));
    EXPECT_EQ(panel.tabs[1]->background->color(), Engine::Color::white());
    EXPECT_EQ(panel.tabs[1]->TabLabel->color(), Engine::Color::black());
    EXPECT_EQ(panel.tabs[0]->background->color(), Engine::Color::black());

    panel.tabs[0]->TabButton->onClick.Raise();
    app->Step();
    // The key is spelled out instead of using the constant, so renaming the constant's value,
    // which would orphan stored indexes, fails here. The default -1 cannot be mistaken for the
    // expected 0.
    EXPECT_EQ(preferences->GetInt("OrvaneDebugLastTabIndex", -1), 0);
    EXPECT_EQ(Page(panel), (std::vector<std::string>{"[Time Scale]", "TimeScale", "Line"}));
    EXPECT_EQ(panel.tabs[1]->background->color(), Engine::Color::black()) << "the previous tab is unselected";
    EXPECT_EQ(panel.tabs[1]->TabLabel->color(), Engine::Color::white());
    // Get() on the handle gives null once the object is destroyed, so this separates an entry that
    // is merely inactive from one that is gone.
    auto* resetSaves = panel.tabs[1]->Components()[0].Get();
    ASSERT_NE(resetSaves, nullptr) << "entries of other tabs are kept, not destroyed";
    EXPECT_FALSE(resetSaves->gameObject().activeSelf());

    // The panel itself goes with Close: only handles are read afterwards.
    const Engine::ObjectRef<DebugPanel> panelRef(&panel);
    const Engine::ObjectRef<DebugTab> savesTab(panel.tabs[1]);
    const Engine::ObjectRef<DebugComponent> savesEntry = panel.tabs[1]->Components()[0];
    panel.Close();
    app->Step();
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(savesTab);
    EXPECT_FALSE(savesEntry) << "closing destroys the entries of every tab";
}

TEST_F(DebugPanelTest, MisfitTabListsFailAtSetUp) {
    AddEntries({{"TimeScale", "Main", 0, true}});
    RegisterPanel(2);
    tabSettings->ids = {"A", "B", "C"};
    // Three ids meet two tabs. SetUp is called directly, without a step of the app, so the
    // exception reaches the test.
    EXPECT_THROW(Open().SetUp(), std::out_of_range) << "more ids than tabs";

    // The list is cut to one id first, leaving the stored index as the only misfit: 2, where the
    // tabs are 0 and 1.
    tabSettings->ids = {"A"};
    preferences->SetInt(LastTabIndexProvider::Key, 2);
    EXPECT_THROW(Open().SetUp(), std::out_of_range) << "a stored index past the tabs";
}

// The controller keeps a value set while no panel is open and applies it when one starts. With a
// panel open, a new value shows at once, without a step.
TEST_F(DebugPanelTest, AlphaControllerAppliesToTheOpenPanel) {
    RegisterPanel(1);
    auto alpha = container.Resolve<DebugPanelAlphaController>();
    EXPECT_FLOAT_EQ(alpha->Value(), 1.0f);
    alpha->SetNewAlpha(0.4f);
    DebugPanel& panel = Open();
    app->Step();
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 0.4f) << "the stored alpha applies when the panel starts";
    alpha->SetNewAlpha(0.7f);
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 0.7f);
}

TEST_F(DebugPanelTest, OpeningWithoutARootFails) {
    RegisterPanel(1);
    Engine::Destroy(*Engine::SceneManager::GetActiveScene()->Find("Canvas"));
    // Lets the queued destruction of the canvas, and the DebugPanelRoot on it, take effect before
    // Open needs a root.
    app->Step();
    EXPECT_THROW(Open(), std::runtime_error);
}

TEST_F(DebugPanelTest, TheCornerButtonGoesWhileTheToolsAreInertAndOpensOnePanelWhenLive) {
    RegisterPanel(1);
    container.BindSingle<DebugButtonVisibilityController>();
    for (const bool live : {false, true}) {
        // Each pass gets a child container with its own DebugToolsMode, while the panel factory
        // still comes from the shared parent.
        Engine::Di::Container& scope = container.CreateChild(live ? "Live" : "Inert");
        scope.Bind<DebugToolsMode>().FromInstance(std::make_shared<DebugToolsMode>(DebugToolsMode{live}));
        Engine::GameObject& object = Engine::Ui::CreateObject("DebugButton");
        // Kept inactive so the button does not wake before its field is set and its dependencies
        // are injected; SetActive(true) below wakes it.
        object.SetActive(false);
        auto& debugButton = object.AddComponent<DebugButton>();
        debugButton.button = &object.AddComponent<Engine::Ui::Button>();
        scope.Inject(debugButton);
        // In the inert pass the component is destroyed during the step, so the test asks this
        // handle and leaves the reference alone.
        const Engine::ObjectRef<DebugButton> ref(&debugButton);
        object.SetActive(true);
        app->Step();
        if (!live) {
            EXPECT_FALSE(ref) << "inert tools remove the button when it wakes";
            continue;
        }
        ASSERT_TRUE(ref);
        auto factory = container.Resolve<DebugPanelFactory>();
        EXPECT_EQ(factory->Current(), nullptr);
        debugButton.button->onClick.Raise();
        DebugPanel* opened = factory->Current();
        ASSERT_NE(opened, nullptr);
        debugButton.button->onClick.Raise();
        EXPECT_EQ(factory->Current(), opened) << "a second click keeps the one panel";
        EXPECT_EQ(debugButton.Panel(), opened);
        factory->Toggle();
        app->Step();
        EXPECT_EQ(factory->Current(), nullptr) << "toggling closes it";
    }
}

// A capital gets a space before it unless it starts the text, so "ABC" becomes "A B C" and
// "TimeScaleTool" gains two spaces. The clone mark and outer blanks are removed, which can leave
// an empty header.
TEST(DebugPanelNames, HeaderTextSpacesCapitalsAndDropsTheCloneMark) {
    struct Case {
        const char* name;
        const char* header;
    } cases[] = {{"TimeScaleTool(Clone)", "Time Scale Tool"},
                 {"levelJump", "level Jump"},
                 {"  Saves  ", "Saves"},
                 {"ABC", "A B C"},
                 {"(Clone)", ""}};
    for (const Case& c : cases) EXPECT_EQ(HeaderTextOf(c.name), c.header) << c.name;
}

// Eight ids are cut to the first six in their order; a shorter list is left as it is, not padded.
TEST(DebugTabSettings, AnEditedListKeepsItsFirstSixIds) {
    DebugTabSettings settings;
    settings.ids = {"1", "2", "3", "4", "5", "6", "7", "8"};
    settings.OnValidate();
    EXPECT_EQ(settings.ids, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    settings.ids = {"1", "2"};
    settings.OnValidate();
    EXPECT_EQ(settings.ids.size(), 2u);
}

}  // namespace
