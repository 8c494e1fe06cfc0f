/*
 * Builds the debug panel's object trees in code and registers a builder for each under a template
 * path, so that the panel can later be instantiated piece by piece. Each builder creates the
 * rects, adds the component that drives them and fills that component's references; names and
 * values come later, when the component is initialised with its option. Pieces refer to one
 * another by path, not by object: the page holds the paths of its header and line, and an option
 * page holds the path of its view. Registration therefore has to come before anything instantiates
 * these paths.
 */
#include "framework/debug_panel/DebugPanelTemplates.h"

#include <string>

#include "framework/debug_panel/DebugPanel.h"
#include "framework/debug_panel/DebugPanelKit.h"
#include "framework/debug_panel/OptionViews.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Orvane::DebugPanel {
namespace {

using Engine::Ui::RectTransform;
using Engine::Ui::TextAnchor;
using Kit::Palette;

// The panel's own areas sit a little closer together than the pages'.
RectTransform& Area(const std::string& name, Engine::Transform* parent, Engine::Vector2 min, Engine::Vector2 max,
                    float inset = 6.0f) {
    return Kit::Area(name, parent, min, max, inset);
}

// Equal to DebugTabSettings::MaxSize, which cuts the list of tab ids to 6. The two constants are
// not linked, so change them together, or there will be ids without a tab widget.
constexpr int TabCount = 6;

// Builds the whole panel under one root and hands each part to the DebugPanel component on that
// root. The tabs and the page start without content of their own; only the frame, the title and
// the close button are complete here.
Engine::GameObject& BuildPanel(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                               const std::function<void(Engine::GameObject&)>& decorateBackdrop) {
    RectTransform& root = Kit::Fill("DebugPanel", parent);
    auto& panel = root.gameObject().AddComponent<DebugPanel>();
    panel.canvasGroup = &root.gameObject().AddComponent<Engine::Ui::CanvasGroup>();
    // The backdrop is made first, so it comes before the title, tabs and page among the root's
    // children. It fills the root.
    RectTransform& backdrop = Kit::Fill("Backdrop", &root);
    Kit::Panel(nullptr, backdrop, Palette::Panel(), true);
    // Calling an empty std::function throws, and the decoration is optional, hence the test.
    if (decorateBackdrop) decorateBackdrop(backdrop.gameObject());

    RectTransform& title = Kit::Row("Title", &root, 120);
    title.SetAnchoredPosition({0, -40});
    Kit::Label(Kit::Cell("Caption", &title, 0.04f, 0.7f), "Debug tools", Palette::Header(), 60, TextAnchor::MiddleLeft,
               true);
    RectTransform& close = Kit::Cell("CloseDebugPanel", &title, 0.72f, 0.96f);
    panel.closeButton = &Kit::Button(sprites, close, "Close", Palette::Danger());

    RectTransform& tabs = Kit::Row("Tabs", &root, 110);
    tabs.SetAnchoredPosition({0, -180});
    // Only the x parts change: the row is inset by 30 on both sides, while the y offsets are read
    // back so that its height and position stay as set above.
    tabs.SetOffsetMin({30, tabs.offsetMin().y});
    tabs.SetOffsetMax({-30, tabs.offsetMax().y});
    // The tabs below get no position or size of their own; they rely on the layout set up here,
    // with a gap of 10.
    Kit::Line(tabs, 10);
    for (int i = 0; i < TabCount; ++i) {
        RectTransform& tabRect = Engine::Ui::CreateRect("Tab" + std::to_string(i), &tabs);
        auto& tab = tabRect.gameObject().AddComponent<DebugTab>();
        // The background starts in the same colour as disabledColor, so a tab looks inactive until
        // its state is set.
        tab.background = &Kit::Panel(sprites, tabRect, Palette::Well(), true);
        tab.TabButton = &tabRect.gameObject().AddComponent<Engine::Ui::Button>();
        tab.TabLabel = &Kit::Label(Kit::Fill("Label", &tabRect), "", Palette::Text(), 36, TextAnchor::MiddleCenter, true);
        tab.activeColor = Palette::Header();
        tab.disabledColor = Palette::Well();
        // The order of this list is the order of the tabs on screen, Tab0 to Tab5.
        panel.tabs.push_back(&tab);
    }

    // The page stretches with the root, 40 from the left, right and bottom edges. The 320 at the
    // top leaves room for the title and tab rows, so a change to their heights or positions (120
    // at -40, 110 at -180) calls for a change here too.
    RectTransform& pageRect = Engine::Ui::CreateRect("Page", &root);
    pageRect.SetAnchors({0, 0}, {1, 1});
    pageRect.SetOffsetMin({40, 40});
    pageRect.SetOffsetMax({-40, -320});
    auto& page = pageRect.gameObject().AddComponent<DebugPage>();
    // These are template paths, not built objects, so both templates must be registered by the
    // time the page instantiates them.
    page.headerTemplate = DebugPanelTemplates::Header;
    page.separationLineTemplate = DebugPanelTemplates::SeparationLine;
    RectTransform& content = Kit::Fill("Content", &pageRect);
    Kit::Column(content, 8);
    page.content = &content;
    panel.debugPage = &page;
    return root.gameObject();
}

// The label sits on the row itself and starts empty; the component receives it through SetHeader
// and can fill it in later.
Engine::GameObject& BuildHeader(Engine::Transform* parent) {
    RectTransform& row = Kit::Row("Header", parent, 64);
    auto& header = row.gameObject().AddComponent<DebugComponentHeader>();
    header.SetHeader(&Kit::Label(row, "", Palette::Header(), 40, TextAnchor::LowerLeft, true));
    return row.gameObject();
}

Engine::GameObject& BuildLine(Engine::Transform* parent) {
    RectTransform& row = Kit::Row("Line", parent, 4);
    Kit::Panel(nullptr, row, Palette::Line());
    return row.gameObject();
}

// The 300 by 90 size and the empty caption are starting values. NamedButton::InitWith sets the
// caption and the click callback, as InvokableOptionView does for each of its invocations.
Engine::GameObject& BuildNamedButton(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& rt = Engine::Ui::CreateRect("NamedButton", parent);
    rt.SetSizeDelta({300, 90});
    auto& named = rt.gameObject().AddComponent<NamedButton>();
    // Kit::Button hands its caption text back through this pointer, so that the component can
    // change the text later.
    Engine::Ui::Text* caption = nullptr;
    named.button = &Kit::Button(sprites, rt, "", Palette::Button(), &caption, 36);
    named.namePlaceholder = caption;
    return rt.gameObject();
}

// The row is split by fractions of its size. The upper half has the name (0 to 0.7) and the value
// (0.7 to 1). The lower half runs less, min, bar, max, more with edges at 0.12, 0.24, 0.76 and
// 0.88, so moving one edge means moving its neighbour's too.
Engine::GameObject& BuildRuntimeView(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& row = Kit::Row("RuntimeOptionView", parent, 170);
    auto& view = row.gameObject().AddComponent<RuntimeOptionView>();
    view.optionNameText = &Kit::Label(Area("Name", &row, {0, 0.5f}, {0.7f, 1}), "");
    view.optionValue =
        &Kit::Label(Area("Value", &row, {0.7f, 0.5f}, {1, 1}), "", Palette::Header(), 40, TextAnchor::MiddleRight, true);
    RectTransform& less = Area("Less", &row, {0, 0}, {0.12f, 0.5f});
    RectTransform& more = Area("More", &row, {0.88f, 0}, {1, 0.5f});
    view.min = &Kit::Label(Area("Min", &row, {0.12f, 0}, {0.24f, 0.5f}), "", Palette::Dim(), 30, TextAnchor::MiddleCenter);
    view.max = &Kit::Label(Area("Max", &row, {0.76f, 0}, {0.88f, 0.5f}), "", Palette::Dim(), 30, TextAnchor::MiddleCenter);
    RectTransform& bar = Area("Bar", &row, {0.24f, 0.1f}, {0.76f, 0.4f}, 4);
    Kit::Panel(sprites, bar, Palette::Well());
    // The fill has to be a child of the bar: DebugSlider::ShowFill sizes it by anchors, which are
    // fractions of the parent. At a share of 0.25 it covers the left quarter of the bar.
    RectTransform& fill = Kit::Fill("Fill", &bar);
    auto& slider = row.gameObject().AddComponent<DebugSlider>();
    slider.fill = &Kit::Panel(sprites, fill, Palette::Good());
    // BindSteps also stores the two buttons in the slider, where RuntimeOptionView::Init finds
    // them to give them names that belong to the option.
    slider.BindSteps(&Kit::Button(sprites, less, "-"), &Kit::Button(sprites, more, "+"));
    view.slider = &slider;
    return row.gameObject();
}

// The switch area carries the Toggle component, with the checkmark as its graphic and a state
// label over the full area.
Engine::GameObject& BuildToggleView(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& row = Kit::Row("ToggleOptionView", parent, 100);
    auto& view = row.gameObject().AddComponent<ToggleOptionView>();
    view.optionNameText = &Kit::Label(Area("Name", &row, {0, 0}, {0.7f, 1}), "");
    RectTransform& switchRect = Area("Toggle", &row, {0.76f, 0}, {1, 1});
    Kit::Panel(sprites, switchRect, Palette::Well(), true);
    auto& toggle = switchRect.gameObject().AddComponent<Engine::Ui::Toggle>();
    RectTransform& on = Area("Checkmark", &switchRect, {0, 0}, {1, 1}, 6);
    toggle.SetGraphic(&Kit::Panel(sprites, on, Palette::Good()));
    // "OFF" is only the starting text; ToggleOptionView::Init replaces it with the state of the
    // option.
    view.stateLabel = &Kit::Label(Kit::Fill("State", &switchRect), "OFF", Palette::Text(), 36, TextAnchor::MiddleCenter, true);
    view.toggle = &toggle;
    return row.gameObject();
}

// The button area is left empty because the number of buttons depends on the option:
// InvokableOptionView::Init instantiates one NamedButton for each invocation into buttonsParent.
Engine::GameObject& BuildInvokableView(Engine::Transform* parent) {
    RectTransform& row = Kit::Row("InvokableOptionView", parent, 170);
    auto& view = row.gameObject().AddComponent<InvokableOptionView>();
    view.optionNameText = &Kit::Label(Area("Name", &row, {0, 0.55f}, {1, 1}), "");
    RectTransform& buttons = Area("Buttons", &row, {0, 0}, {1, 0.55f}, 4);
    Kit::Line(buttons, 14);
    view.buttonsParent = static_cast<Engine::Transform*>(&buttons);
    view.invokableButtonPrefab = DebugPanelTemplates::NamedButton;
    return row.gameObject();
}

// An option page: its views stack above a footer with the reset button (or no footer).
template <class TPanel>
Engine::GameObject& BuildOptionsPage(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, const char* name,
                                     const char* tab, int priority, const char* view, bool withFooter) {
    // The starting height covers the footer alone. DebugOptionsPanel::Start adds the height of
    // each view: a page with a footer and three views of 170 grows from 100 to 610, and one
    // without a footer from 0 to 510.
    RectTransform& root = Kit::Row(name, parent, withFooter ? 100 : 0);
    // The spacing is 0 because Start sums only the heights of the views; a gap here would not be
    // counted in the page's height.
    Kit::Column(root, 0);
    auto& panel = root.gameObject().AddComponent<TPanel>();
    panel.SetTabId(tab);
    panel.SetPriority(priority);
    panel.panelRect = &root;
    // This is the path of the view template that Start instantiates once for each option. It must
    // name a template whose component fits TPanel, such as RuntimeOptionView for
    // RuntimeOptionsPanel.
    panel.optionView = view;
    if (withFooter) {
        // The footer exists before any view does, so Start moves it behind them once they are
        // added. Without a footer, resetButton and footer stay unset, and Start skips both.
        RectTransform& footer = Kit::Row(std::string(name) + "Footer", &root, 100);
        RectTransform& reset = Area("Reset" + std::string(name), &footer, {0.7f, 0}, {1, 1}, 8);
        auto& button = reset.gameObject().AddComponent<NamedButton>();
        Engine::Ui::Text* caption = nullptr;
        button.button = &Kit::Button(sprites, reset, "Reset", Palette::Well(), &caption, 36);
        button.namePlaceholder = caption;
        panel.resetButton = &button;
        panel.footer = static_cast<Engine::Transform*>(&footer);
    }
    return root.gameObject();
}

void Register(const char* path, std::function<Engine::GameObject&(Engine::Transform*)> builder) {
    Engine::Templates::Register(path, std::move(builder));
}

}  // namespace

// The builders keep the raw sprites pointer and run later, so the registry must live as long as
// the templates can be instantiated.
void RegisterDebugPanelTemplates(const Engine::SpriteRegistry* sprites,
                                 std::function<void(Engine::GameObject&)> decorateBackdrop) {
    using T = DebugPanelTemplates;
    // The decoration is moved into the builder and stays there, so it runs again on the backdrop
    // of each panel built from this template.
    Register(DebugPanelFactory::TemplatePath, [sprites, decorate = std::move(decorateBackdrop)](
                                                  Engine::Transform* p) -> Engine::GameObject& {
        return BuildPanel(p, sprites, decorate);
    });
    Register(T::Header, [](Engine::Transform* p) -> Engine::GameObject& { return BuildHeader(p); });
    Register(T::SeparationLine, [](Engine::Transform* p) -> Engine::GameObject& { return BuildLine(p); });
    Register(T::NamedButton, [sprites](Engine::Transform* p) -> Engine::GameObject& { return BuildNamedButton(p, sprites); });
    Register(T::RuntimeOptionView,
             [sprites](Engine::Transform* p) -> Engine::GameObject& { return BuildRuntimeView(p, sprites); });
    Register(T::ToggleOptionView, [sprites](Engine::Transform* p) -> Engine::GameObject& { return BuildToggleView(p, sprites); });
    Register(T::InvokableOptionView, [](Engine::Transform* p) -> Engine::GameObject& { return BuildInvokableView(p); });
    Register(T::Values, [sprites](Engine::Transform* p) -> Engine::GameObject& {
        return BuildOptionsPage<RuntimeOptionsPanel>(p, sprites, "Values", "Game", 50, T::RuntimeOptionView, true);
    });
    // Switches and Actions share the "Saves" tab and differ in priority, 0 against 10.
    Register(T::Switches, [sprites](Engine::Transform* p) -> Engine::GameObject& {
        return BuildOptionsPage<ToggleOptionsPanel>(p, sprites, "Switches", "Saves", 0, T::ToggleOptionView, true);
    });
    // No footer is built here, so this page has no reset button and its starting height is 0.
    Register(T::Actions, [sprites](Engine::Transform* p) -> Engine::GameObject& {
        return BuildOptionsPage<InvokableOptionsPanel>(p, sprites, "Actions", "Saves", 10, T::InvokableOptionView, false);
    });
}

// Adds only the paths, all under the provider's folder; the objects behind them come from the
// builders in RegisterDebugPanelTemplates. A new option page needs an entry in both functions.
void AddDebugPanelEntries(DebugComponentCatalog& catalog) {
    for (const char* path : {DebugPanelTemplates::Values, DebugPanelTemplates::Switches, DebugPanelTemplates::Actions})
        catalog.Add(MainDebugComponentsProvider::Folder, path);
}

// Puts the root component on the canvas object itself and adds the corner button as its child.
void BuildDebugPanelRoot(Engine::Transform* canvas, const Engine::SpriteRegistry* sprites) {
    canvas->gameObject().AddComponent<DebugPanelRoot>();
    RectTransform& corner = Engine::Ui::CreateRect("DebugButton", canvas);
    // Anchors and pivot are all at the lower left, so the position is the margin from that corner:
    // the button covers 24 to 174 across and 24 to 108 up.
    corner.SetAnchors({0, 0}, {0, 0});
    corner.SetPivot({0, 0});
    corner.SetAnchoredPosition({24, 24});
    corner.SetSizeDelta({150, 84});
    auto& button = corner.gameObject().AddComponent<DebugButton>();
    button.canvasGroup = &corner.gameObject().AddComponent<Engine::Ui::CanvasGroup>();
    button.button = &Kit::Button(sprites, corner, "DBG", {0.35f, 0.35f, 0.45f, 0.85f}, nullptr, 34);
}

}  // namespace Orvane::DebugPanel
