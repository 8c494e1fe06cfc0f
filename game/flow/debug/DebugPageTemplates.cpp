/*
 * Builds the debug panel's mode and level rows in code and publishes them from one list,
 * Templates. RegisterModeDebugTemplates registers the builders under their paths, and
 * AddModeDebugEntries puts the same folders and paths into the catalog, so the two stay in step. A
 * builder makes its row with Entry, adds the component that does the work, and connects labels and
 * buttons to it. Button callbacks hold an ObjectRef and test it on each click, so a click that
 * outlives its component does nothing.
 */
#include "game/flow/debug/DebugPageTemplates.h"

#include <functional>
#include <string>

#include "framework/debug_panel/DebugComponentsProvider.h"
#include "framework/debug_panel/DebugPanelKit.h"
#include "game/flow/debug/DebugPages.h"
#include "game/flow/debug/ModeDebugComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Veltro::Modes {
namespace {

using Engine::Ui::RectTransform;
using Engine::Ui::TextAnchor;
namespace Kit = Orvane::DebugPanel::Kit;
using Kit::Palette;
using Orvane::DebugPanel::DebugComponent;
using Orvane::DebugPanel::NamedButton;

// Tab of the rows in the Main folder. Rows in the Combined folder pass an empty tab instead.
constexpr const char* GameTab = "Game";
constexpr const char* Main = Orvane::DebugPanel::MainDebugComponentsProvider::Folder;
constexpr const char* Combined = CombinedDebugComponentsProvider::Folder;
// Serves both as the path under which the line template is registered and as the path
// LevelConfigDebug instantiates, so the two cannot drift apart.
constexpr const char* ConfigElement = "DebugPanel/LevelConfigElement";

// An entry's root: a row listed on `tab` (the mode tabs set theirs) at `priority`.
RectTransform& Entry(const char* name, Engine::Transform* parent, float height, const char* tab, int priority) {
    // The row's own object carries the DebugComponent, and callers add their working component to
    // that same object.
    RectTransform& row = Kit::Row(name, parent, height);
    auto& entry = row.gameObject().AddComponent<DebugComponent>();
    entry.SetTabId(tab);
    entry.SetPriority(priority);
    return row;
}

// Creates the button with an empty caption; Kit::Button hands its text back through the pointer,
// and InitWith then sets caption and callback. Both button and namePlaceholder are assigned before
// InitWith is called.
void Action(const Engine::SpriteRegistry* sprites, RectTransform& rt, const std::string& caption, Engine::Color color,
            std::function<void()> run) {
    auto& named = rt.gameObject().AddComponent<NamedButton>();
    Engine::Ui::Text* text = nullptr;
    named.button = &Kit::Button(sprites, rt, "", color, &text, 38);
    named.namePlaceholder = text;
    named.InitWith(caption, std::move(run));
}

// Covers the whole row and starts empty; the component that receives the label writes the text.
Engine::Ui::Text& WideLabel(RectTransform& row) {
    return Kit::Label(Kit::Area("Label", &row, {0, 0}, {1, 1}), "", Palette::Text(), 44, TextAnchor::MiddleLeft, true);
}

// Complete, fail and restart buttons calling T's methods.
template <class T>
Engine::GameObject& EndButtons(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, const char* name,
                               const char* tab, const char* suffix) {
    // T has to offer Complete, Fail and Restart. The three buttons split the row into thirds at
    // 0.333 and 0.666.
    RectTransform& row = Entry(name, parent, Kit::RowHeight, tab, 10);
    auto& target = row.gameObject().AddComponent<T>();
    Engine::ObjectRef<T> self(&target);
    // A std::string, because two plain character pointers cannot be joined with +. The suffix
    // "Level" gives CompleteLevel, FailLevel and RestartLevel; an empty one leaves the bare names.
    const std::string s = suffix;
    Action(sprites, Kit::Area("Complete" + s, &row, {0, 0}, {0.333f, 1}), "Complete", Palette::Good(), [self] {
        if (auto* t = self.Get()) t->Complete();
    });
    Action(sprites, Kit::Area("Fail" + s, &row, {0.333f, 0}, {0.666f, 1}), "Fail", Palette::Danger(), [self] {
        if (auto* t = self.Get()) t->Fail();
    });
    Action(sprites, Kit::Area("Restart" + s, &row, {0.666f, 0}, {1, 1}), "Restart", Palette::Button(), [self] {
        if (auto* t = self.Get()) t->Restart();
    });
    return row.gameObject();
}

// A level number field with its step buttons and a go button calling MoveTo.
template <class T>
Engine::GameObject& LevelJump(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, const char* name,
                              const char* tab, const std::string& goName) {
    // Shares of the row's width: less 0 to 0.16, number 0.16 to 0.44, more 0.44 to 0.6, a gap,
    // then the go button from 0.64 to 1. ModeChoice uses the same split, so the two rows line up.
    RectTransform& row = Entry(name, parent, Kit::RowHeight, tab, 20);
    auto& jump = row.gameObject().AddComponent<T>();
    RectTransform& fieldRect = Kit::Area("Number", &row, {0.16f, 0}, {0.44f, 1});
    Kit::Panel(sprites, fieldRect, Palette::Well());
    auto& field = fieldRect.gameObject().AddComponent<Orvane::DebugPanel::DebugInputField>();
    field.label = &Kit::Label(Kit::Fill("Text", &fieldRect), "", Palette::Header(), 44, TextAnchor::MiddleCenter, true);
    field.BindSteps(&Kit::Button(sprites, Kit::Area("Less" + goName, &row, {0, 0}, {0.16f, 1}), "-"),
                    &Kit::Button(sprites, Kit::Area("More" + goName, &row, {0.44f, 0}, {0.6f, 1}), "+"));
    // Connects the input field to the component, which shows its number there and listens for
    // edits. MoveTo uses the component's number, not the field's text.
    jump.field = &field;
    Engine::ObjectRef<T> self(&jump);
    Action(sprites, Kit::Area(goName, &row, {0.64f, 0}, {1, 1}), "Go to level", Palette::Good(), [self] {
        if (auto* j = self.Get()) j->MoveTo();
    });
    return row.gameObject();
}

// T needs public label and text members. The text is a pattern whose {0} is replaced by the mode
// or level number when T fills the label.
template <class T>
Engine::GameObject& LevelLabel(Engine::Transform* parent, const char* name, const char* tab, int priority,
                               const char* text) {
    RectTransform& row = Entry(name, parent, 80, tab, priority);
    auto& label = row.gameObject().AddComponent<T>();
    label.label = &WideLabel(row);
    label.text = text;
    return row.gameObject();
}

// Looks like the level jump but steps through modes. The options are not set here: ChooseModeDebug
// fills the dropdown from the controller's modes when it awakes.
Engine::GameObject& ModeChoice(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& row = Entry("SwitchMode", parent, Kit::RowHeight, GameTab, 30);
    auto& choose = row.gameObject().AddComponent<ChooseModeDebug>();
    RectTransform& shown = Kit::Area("Selected", &row, {0.16f, 0}, {0.44f, 1});
    Kit::Panel(sprites, shown, Palette::Well());
    auto& dropdown = shown.gameObject().AddComponent<DebugDropdown>();
    dropdown.label = &Kit::Label(Kit::Fill("Text", &shown), "", Palette::Header(), 44, TextAnchor::MiddleCenter, true);
    dropdown.BindSteps(&Kit::Button(sprites, Kit::Area("PreviousMode", &row, {0, 0}, {0.16f, 1}), "<"),
                       &Kit::Button(sprites, Kit::Area("NextMode", &row, {0.44f, 0}, {0.6f, 1}), ">"));
    choose.dropdownList = &dropdown;
    Engine::ObjectRef<ChooseModeDebug> self(&choose);
    // The click callback cannot await, so the switch is started and its task dropped.
    Action(sprites, Kit::Area("SwitchToMode", &row, {0.64f, 0}, {1, 1}), "Switch mode", Palette::Good(), [self] {
        if (auto* c = self.Get()) c->ChangeToSelectedMode().Forget();
    });
    return row.gameObject();
}

// Leaves the label empty and uncoloured by mode; ModeNameDebug sets both from the mode it belongs
// to.
Engine::GameObject& ModeName(Engine::Transform* parent) {
    RectTransform& row = Entry("ModeName", parent, 80, "", 0);
    auto& name = row.gameObject().AddComponent<ModeNameDebug>();
    name.label = &WideLabel(row);
    return row.gameObject();
}

// The sprites parameter is unused, as this row has no buttons or panels of its own.
Engine::GameObject& LevelConfig(Engine::Transform* parent, const Engine::SpriteRegistry*) {
    // Starts with height 0, because LevelConfigDebug::Start adds the height of each line it
    // creates. Four single lines of height h give a row of 4h; a starting height would be added on
    // top.
    RectTransform& row = Entry("LevelConfig", parent, 0, "", 30);
    Kit::Column(row, 0);
    auto& config = row.gameObject().AddComponent<LevelConfigDebug>();
    config.levelConfigElementPrefab = ConfigElement;
    config.panelRect = &row;
    // LevelConfigDebug::Start leaves the row empty when it has no factory.
    config.SetFactory(std::make_shared<Orvane::Utils::DefaultObjectFactory>());
    return row.gameObject();
}

// Template for one line of the configuration, instantiated once per line by LevelConfigDebug.
Engine::GameObject& ConfigLine(Engine::Transform* parent) {
    RectTransform& row = Kit::Row("LevelConfigElement", parent, 52);
    auto& element = row.gameObject().AddComponent<LevelConfigElement>();
    auto& text = Kit::Label(Kit::Area("Text", &row, {0, 0}, {1, 1}, 4), "", Palette::Text(), 38, TextAnchor::MiddleLeft);
    // Needed because the configuration lines wrap their values in bold tags, which would otherwise
    // show as plain characters.
    text.SetRichText(true);
    element.configInscription = &text;
    return row.gameObject();
}

// Put on rows that act on one mode's level, so their controls respond just while that mode is
// current. Returns the entry so it can wrap a builder call.
Engine::GameObject& CurrentOnly(Engine::GameObject& entry) {
    entry.AddComponent<CurrentModeOnly>();
    return entry;
}

// One row of the list: the catalog folder, the full template path and the function that builds the
// row under a given parent.
struct Registered {
    const char* folder;
    std::string path;
    std::function<Engine::GameObject&(Engine::Transform*)> build;
};

// The builders capture the sprites pointer and run later, so the registry has to outlive the
// registered templates.
std::vector<Registered> Templates(const Engine::SpriteRegistry* sprites) {
    // Joins folder and name, so the path begins with the folder stored beside it. The name is
    // repeated in the builder for the row object and should be kept equal.
    const auto main = [](const char* name) { return std::string(Main) + "/" + name; };
    const auto combined = [](const char* name) { return std::string(Combined) + "/" + name; };
    using P = Engine::Transform*;
    return {
        {Main, main("Mode"), [](P p) -> Engine::GameObject& {
             return LevelLabel<CurrentModeLabel>(p, "Mode", GameTab, 0, "Mode: {0}");
         }},
        {Main, main("TotalLevel"), [](P p) -> Engine::GameObject& {
             return LevelLabel<CurrentTotalModeLevelLabel>(p, "TotalLevel", GameTab, 1, "Total level: {0}");
         }},
        {Main, main("CurrentLevel"), [sprites](P p) -> Engine::GameObject& {
             return EndButtons<ModeLevelDebug>(p, sprites, "CurrentLevel", GameTab, "Level");
         }},
        {Main, main("JumpToTotalLevel"), [sprites](P p) -> Engine::GameObject& {
             return LevelJump<ChooseModeLevelDebug>(p, sprites, "JumpToTotalLevel", GameTab, "GoToTotalLevel");
         }},
        {Main, main("SwitchMode"), [sprites](P p) -> Engine::GameObject& { return ModeChoice(p, sprites); }},
        {Combined, combined("ModeName"), [](P p) -> Engine::GameObject& { return ModeName(p); }},
        {Combined, combined("Level"), [](P p) -> Engine::GameObject& {
             return LevelLabel<CurrentLevelLabel>(p, "Level", "", 1, "Level: {0}");
         }},
        {Combined, combined("LevelEnd"), [sprites](P p) -> Engine::GameObject& {
             return CurrentOnly(EndButtons<LevelDebug>(p, sprites, "LevelEnd", "", ""));
         }},
        {Combined, combined("JumpToLevel"), [sprites](P p) -> Engine::GameObject& {
             return CurrentOnly(LevelJump<ChooseLevelDebug>(p, sprites, "JumpToLevel", "", "GoToLevel"));
         }},
        {Combined, combined("LevelConfig"), [sprites](P p) -> Engine::GameObject& { return LevelConfig(p, sprites); }},
    };
}

}  // namespace

// The list is a temporary that lives until the loop ends, so its builders can be moved out.
void RegisterModeDebugTemplates(const Engine::SpriteRegistry* sprites) {
    for (auto& t : Templates(sprites)) Engine::Templates::Register(t.path, std::move(t.build));
    // Registered outside the list, so it does not reach the catalog and is not offered as an
    // entry; it exists to be instantiated by the LevelConfig row.
    Engine::Templates::Register(ConfigElement, [](Engine::Transform* p) -> Engine::GameObject& { return ConfigLine(p); });
}

// Passing null sprites is fine here: the builders are created but not run, and just folder and
// path are read.
void AddModeDebugEntries(Orvane::DebugPanel::DebugComponentCatalog& catalog) {
    for (const auto& t : Templates(nullptr)) catalog.Add(t.folder, t.path);
}

}  // namespace Veltro::Modes
