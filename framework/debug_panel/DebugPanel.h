#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/debug_panel/DebugComponentsProvider.h"
#include "framework/debug_panel/DebugOptions.h"
#include "framework/debug_panel/HotKeys.h"
#include "framework/debug_panel/DebugTabSettings.h"
#include "framework/debug_panel/DebugViewParameter.h"
#include "framework/debug_panel/LastTabIndexProvider.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Engine {
class Transform;
namespace Ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Ui
}  // namespace Engine


namespace Orvane::DebugPanel {

class DebugPanel;
class DebugButton;

// Scene marker under which the panel is placed.
class DebugPanelRoot : public Engine::Component {};

// Fully opaque until an option sets it.
class DebugPanelAlphaController final : public DebugViewParameterController<DebugPanel, float> {
public:
    DebugPanelAlphaController() : DebugViewParameterController(1.0f) {}
};

// Visible until an option hides it.
class DebugButtonVisibilityController final : public DebugViewParameterController<DebugButton, bool> {
public:
    DebugButtonVisibilityController() : DebugViewParameterController(true) {}
};

// One tab button with the entries it lists.
class DebugTab : public Engine::Component {
public:
    Engine::Ui::Button* TabButton = nullptr;
    Engine::Ui::Text* TabLabel = nullptr;
    Engine::Ui::Image* background = nullptr;
    Engine::Color activeColor = Engine::Color::white();
    Engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    void Setup(std::string label, std::vector<Engine::ObjectRef<DebugComponent>> components,
               std::function<void(DebugTab&)> onClick);
    // Selected: active background with the disabled colour on the label; else the swap.
    void SetSelected(bool selected);
    void AddComponents(const std::vector<Engine::ObjectRef<DebugComponent>>& more);
    const std::vector<Engine::ObjectRef<DebugComponent>>& Components() const { return components_; }

private:
    std::vector<Engine::ObjectRef<DebugComponent>> components_;
    Engine::EventSubscription click_;
};

// The entries of the current tab, each under a header and over a separation line.
class DebugPage : public Engine::Component {
public:
    std::string headerTemplate;
    std::string separationLineTemplate;
    Engine::Transform* content = nullptr;

    // Entries leave the page (inactive, under `shelf`) when another tab is shown.
    void Rebuild(const std::vector<Engine::ObjectRef<DebugComponent>>& components, Engine::Transform& shelf,
                 Utils::IObjectFactory& factory);
    const std::vector<Engine::ObjectRef<DebugComponent>>& CurrentComponents() const { return currentComponents_; }

private:
    std::vector<Engine::ObjectRef<DebugComponent>> currentComponents_;
};

// The developer panel: tabs from the tab settings, entries from every provider.
class DebugPanel final : public DebugViewParameter<float>, public Core::Injectable<DebugPanel> {
public:
    std::vector<DebugTab*> tabs;
    DebugPage* debugPage = nullptr;
    Engine::Ui::CanvasGroup* canvasGroup = nullptr;

    void Construct(std::vector<std::shared_ptr<IDebugComponentsProvider>> providers,
                   std::shared_ptr<DebugPanelAlphaController> alphaController,
                   std::shared_ptr<DebugTabSettings> tabSettings, std::shared_ptr<LastTabIndexProvider> lastTab,
                   std::shared_ptr<Utils::DiFactory> factory);

    // Builds the tabs and opens the stored one (run at start). Throws std::out_of_range
    // when there are more ids than tabs or the stored index is not a tab.
    void SetUp();
    void ActivateTab(DebugTab& tab);
    // Destroys every entry, then the panel.
    void Close();
    Engine::Ui::Button* closeButton = nullptr;

    void ApplyValue(float alpha) override;
    DebugTab* CurrentTab() const { return currentTab_.Get(); }

protected:
    void Start() override { SetUp(); }

private:
    std::vector<std::shared_ptr<IDebugComponentsProvider>> providers_;
    std::shared_ptr<DebugPanelAlphaController> alphaController_;
    std::shared_ptr<DebugTabSettings> tabSettings_;
    std::shared_ptr<LastTabIndexProvider> lastTab_;
    std::shared_ptr<Utils::DiFactory> factory_;
    Engine::ObjectRef<DebugTab> currentTab_;
    std::vector<std::string> ids_;
    std::vector<Engine::ObjectRef<DebugComponent>> components_;
    bool setUp_ = false;
    Engine::EventSubscription closeClick_;
};

// Opens the panel from the template "DebugPanel" under a DebugPanelRoot: the active
// scene's, else that of any loaded scene.
class DebugPanelFactory {
public:
    static constexpr const char* TemplatePath = "DebugPanel";
    using Inject = Engine::Di::Deps<Utils::DiFactory>;
    explicit DebugPanelFactory(std::shared_ptr<Utils::DiFactory> diFactory);

    // Throws std::runtime_error when no loaded scene has a DebugPanelRoot.
    DebugPanel& Create();
    // The panel made last, while it is open.
    DebugPanel* Current() const { return current_.Get(); }
    // Closes the open panel, or opens one.
    void Toggle();

private:
    std::shared_ptr<Utils::DiFactory> diFactory_;
    Engine::ObjectRef<DebugPanel> current_;
};

// Ctrl + Alt + D opens or closes the panel.
class DebugPanelHotKey final : public KeyboardAction {
public:
    explicit DebugPanelHotKey(std::shared_ptr<DebugPanelFactory> factory) : factory_(std::move(factory)) {}
    std::string Key() const override { return "D"; }
    std::function<void()> Action() const override;

private:
    std::shared_ptr<DebugPanelFactory> factory_;
};

// Registers the panel's hot key when the debug tools are live.
class DebugPanelHotKeyInitializer final : public Engine::Di::IInitializable {
public:
    using Contracts = std::tuple<>;
    using Inject = Engine::Di::Deps<Engine::Di::Optional<IHotKeyDebug>, DebugPanelFactory,
                                    Engine::Di::Optional<DebugToolsMode>>;
    DebugPanelHotKeyInitializer(std::shared_ptr<IHotKeyDebug> hotKeys, std::shared_ptr<DebugPanelFactory> factory,
                                std::shared_ptr<DebugToolsMode> mode);
    void Initialize() override;

private:
    std::shared_ptr<IHotKeyDebug> hotKeys_;
    std::shared_ptr<DebugPanelFactory> factory_;
    bool active_;
};

// The on-screen button that opens the panel. While the debug tools are inert it removes
// itself when it wakes, so the shipped game never shows it.
class DebugButton final : public DebugViewParameter<bool>, public Core::Injectable<DebugButton> {
public:
    Engine::Ui::CanvasGroup* canvasGroup = nullptr;
    Engine::Ui::Button* button = nullptr;

    void Construct(std::shared_ptr<DebugPanelFactory> factory,
                   std::shared_ptr<DebugButtonVisibilityController> visibility,
                   Engine::Di::Optional<DebugToolsMode> mode);

    // Opens the panel unless one is open.
    void ShowDebugPanel();
    // Opens a panel.
    void SetupPanel();
    void ApplyValue(bool visible) override;
    DebugPanel* Panel() const { return panel_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<DebugPanelFactory> factory_;
    std::shared_ptr<DebugButtonVisibilityController> visibility_;
    bool active_ = false;
    Engine::ObjectRef<DebugPanel> panel_;
    Engine::EventSubscription click_;
};

}  // namespace Orvane::DebugPanel
