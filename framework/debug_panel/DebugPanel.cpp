/*
 * Opens, fills and closes the developer panel. The factory places a panel under a scene marker; at
 * start the panel collects entries from its providers, sorts them into tabs by id and shows one
 * tab through the page. Entries are moved, not copied: those not on the page wait inactive under
 * the panel's own transform. The on-screen button and the hot key share one factory, whose
 * reference to the latest panel tells both whether one is open. Injection must come before waking
 * and starting, since both read what it stores.
 */
#include "framework/debug_panel/DebugPanel.h"

#include <algorithm>
#include <stdexcept>

#include "framework/debug_panel/DebugWidgets.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Orvane::DebugPanel {
namespace {

using Entries = std::vector<Engine::ObjectRef<DebugComponent>>;

// Lower priorities come first and the stable sort keeps ties in provider order: priorities 5, 1, 5
// become 1, 5, 5 with the earlier 5 still ahead. The comparison dereferences each entry, so all of
// them must be alive here.
Entries ByPriority(Entries entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a->Priority() < b->Priority();
    });
    return entries;
}

}  // namespace

// --- DebugTab

void DebugTab::Setup(std::string label, Entries components, std::function<void(DebugTab&)> onClick) {
    // Reads the label before the next line moves it away.
    if (TabButton) TabButton->gameObject().SetName("Tab" + ObjectNameOf(label));
    if (TabLabel) TabLabel->SetText(std::move(label));
    components_ = std::move(components);
    if (TabButton) {
        Engine::ObjectRef<DebugTab> self(this);
        click_ = TabButton->onClick.Subscribe([self, onClick = std::move(onClick)] {
            if (auto* tab = self.Get()) onClick(*tab);
        });
    }
    SetSelected(false);
}

void DebugTab::SetSelected(bool selected) {
    if (background) background->SetColor(selected ? activeColor : disabledColor);
    if (TabLabel) TabLabel->SetColor(selected ? disabledColor : activeColor);
}

// Appends without sorting again, so an added entry of priority 0 still follows an own entry of
// priority 10. The page is not refreshed: a tab already shown needs another ActivateTab to display
// the additions.
void DebugTab::AddComponents(const Entries& more) {
    components_.insert(components_.end(), more.begin(), more.end());
}

// --- DebugPage

void DebugPage::Rebuild(const Entries& components, Engine::Transform& shelf, Utils::IObjectFactory& factory) {
    // The old entries must leave before the content's children are destroyed below, or they would
    // go with the headers and lines and be missing when their tab is opened again.
    for (auto& entry : currentComponents_) {
        if (auto* component = entry.Get()) {
            component->transform().SetParent(&shelf, false);
            component->gameObject().SetActive(false);
        }
    }
    currentComponents_.clear();
    // Without a content transform the old entries stay shelved and the page lists nothing.
    if (!content) return;
    for (std::size_t i = 0; i < content->childCount(); ++i) Engine::Destroy(content->GetChild(i).gameObject());
    for (const auto& entry : components) {
        DebugComponent* component = entry.Get();
        // An entry that no longer exists gets neither header nor line.
        if (!component) continue;
        auto& header = factory.Instantiate<DebugComponentHeader>(headerTemplate, content);
        header.SetName(HeaderTextOf(component->gameObject().name()));
        component->transform().SetParent(content, false);
        component->gameObject().SetActive(true);
        currentComponents_.push_back(entry);
        if (!separationLineTemplate.empty()) factory.InstantiateTemplate(separationLineTemplate, content);
    }
}

// --- DebugPanel

void DebugPanel::Construct(std::vector<std::shared_ptr<IDebugComponentsProvider>> providers,
                           std::shared_ptr<DebugPanelAlphaController> alphaController,
                           std::shared_ptr<DebugTabSettings> tabSettings, std::shared_ptr<LastTabIndexProvider> lastTab,
                           std::shared_ptr<Utils::DiFactory> factory) {
    providers_ = std::move(providers);
    alphaController_ = std::move(alphaController);
    tabSettings_ = std::move(tabSettings);
    lastTab_ = std::move(lastTab);
    factory_ = std::move(factory);
}

void DebugPanel::SetUp() {
    if (setUp_) return;
    // Set before the work, so a set-up that threw is not run a second time.
    setUp_ = true;
    // Puts every entry in the same state in which Rebuild leaves the ones it takes off the page,
    // so the page treats new and returning entries alike.
    for (auto& provider : providers_)
        for (DebugComponent* component : provider->GetDebugComponents()) {
            component->transform().SetParent(&transform(), false);
            component->gameObject().SetActive(false);
            components_.emplace_back(component);
        }
    ids_ = tabSettings_ ? tabSettings_->ids : std::vector<std::string>{};
    if (ids_.size() > tabs.size())
        throw std::out_of_range("The debug panel has " + std::to_string(tabs.size()) + " tabs for " +
                                std::to_string(ids_.size()) + " tab ids");

    // Ids and tabs pair up by position. An entry whose id is listed but whose NeedToShow is false
    // lands in no tab, because the orphan pass below takes unlisted ids only.
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        Entries listed;
        for (const auto& entry : components_)
            if (entry->TabId() == ids_[i] && entry->NeedToShow()) listed.push_back(entry);
        Engine::ObjectRef<DebugPanel> self(this);
        tabs[i]->Setup(ids_[i], ByPriority(std::move(listed)), [self](DebugTab& tab) {
            if (auto* panel = self.Get()) panel->ActivateTab(tab);
        });
    }
    // Entries with an unlisted id join the last used tab: with ids A and B, an entry for C goes to
    // tabs[1]. The emptiness check keeps size() - 1 from wrapping around. This has to precede
    // ActivateTab, which builds the page from the tab's entries at that moment.
    if (!ids_.empty()) {
        Entries orphans;
        for (const auto& entry : components_)
            if (std::find(ids_.begin(), ids_.end(), entry->TabId()) == ids_.end()) orphans.push_back(entry);
        tabs[ids_.size() - 1]->AddComponents(ByPriority(std::move(orphans)));
    }

    // Without an index provider the first tab opens. With 4 tabs a stored 3 is accepted, while 4
    // or -1 throws.
    const int last = lastTab_ ? lastTab_->GetLastIndex() : 0;
    if (last < 0 || static_cast<std::size_t>(last) >= tabs.size())
        throw std::out_of_range("Stored debug tab " + std::to_string(last) + " is not one of the " +
                                std::to_string(tabs.size()) + " tabs");
    ActivateTab(*tabs[static_cast<std::size_t>(last)]);
    if (alphaController_) alphaController_->SetInstance(this);
    if (closeButton) {
        Engine::ObjectRef<DebugPanel> self(this);
        closeClick_ = closeButton->onClick.Subscribe([self] {
            if (auto* panel = self.Get()) panel->Close();
        });
    }
}

void DebugPanel::ActivateTab(DebugTab& tab) {
    // The previous tab is deselected first because it may be the same tab: in the reverse order,
    // pressing the current tab would leave it drawn as unselected.
    if (auto* previous = currentTab_.Get()) previous->SetSelected(false);
    tab.SetSelected(true);
    currentTab_ = &tab;
    if (debugPage && factory_) debugPage->Rebuild(tab.Components(), transform(), *factory_);
    // The position in `tabs` is what SetUp reads back next time; a tab outside the list is shown
    // but not remembered.
    const auto at = std::find(tabs.begin(), tabs.end(), &tab);
    if (lastTab_ && at != tabs.end()) lastTab_->SetLastIndex(static_cast<int>(at - tabs.begin()));
}

void DebugPanel::Close() {
    // Goes through the full list rather than the page's, so shelved entries of other tabs are
    // destroyed too.
    for (auto& entry : components_)
        if (auto* component = entry.Get()) Engine::Destroy(component->gameObject());
    components_.clear();
    Engine::Destroy(gameObject());
}

void DebugPanel::ApplyValue(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

// --- DebugPanelFactory

DebugPanelFactory::DebugPanelFactory(std::shared_ptr<Utils::DiFactory> diFactory) : diFactory_(std::move(diFactory)) {}

namespace {

DebugPanelRoot* RootIn(Engine::Scene& scene) {
    std::vector<Engine::GameObject*> roots;
    scene.GetRootGameObjects(roots);
    for (auto* object : roots)
        if (auto* root = object->GetComponentInChildren<DebugPanelRoot>(true)) return root;
    return nullptr;
}

}  // namespace

// The search stops at the first marker found. An open panel is not checked for: each call makes
// another one and `current_` follows the newest, so callers test Current() first.
DebugPanel& DebugPanelFactory::Create() {
    DebugPanelRoot* root = nullptr;
    if (Engine::Scene* scene = Engine::SceneManager::GetActiveScene()) root = RootIn(*scene);
    for (int i = 0; !root && i < Engine::SceneManager::sceneCount(); ++i)
        root = RootIn(Engine::SceneManager::GetSceneAt(i));
    if (!root) throw std::runtime_error("Can not find DebugPanelRoot in the loaded scenes");
    auto& panel = diFactory_->Instantiate<DebugPanel>(TemplatePath, &root->transform());
    panel.transform().SetAsLastSibling();
    current_ = &panel;
    return panel;
}

void DebugPanelFactory::Toggle() {
    if (auto* panel = current_.Get()) {
        panel->Close();
        // Cleared at once, so the next Toggle opens a new panel whenever the destruction takes
        // effect.
        current_ = nullptr;
    } else {
        Create();
    }
}

std::function<void()> DebugPanelHotKey::Action() const {
    // The lambda holds its own share of the factory and so works even after this hot key object is
    // gone.
    return [factory = factory_] { factory->Toggle(); };
}

// The mode is read once here; switching it later does not change whether Initialize registers the
// key.
DebugPanelHotKeyInitializer::DebugPanelHotKeyInitializer(std::shared_ptr<IHotKeyDebug> hotKeys,
                                                         std::shared_ptr<DebugPanelFactory> factory,
                                                         std::shared_ptr<DebugToolsMode> mode)
    : hotKeys_(std::move(hotKeys)), factory_(std::move(factory)), active_(mode && mode->active) {}

void DebugPanelHotKeyInitializer::Initialize() {
    if (active_ && hotKeys_) hotKeys_->RegisterAction(std::make_shared<DebugPanelHotKey>(factory_));
}

// --- DebugButton

void DebugButton::Construct(std::shared_ptr<DebugPanelFactory> factory,
                            std::shared_ptr<DebugButtonVisibilityController> visibility,
                            Engine::Di::Optional<DebugToolsMode> mode) {
    factory_ = std::move(factory);
    visibility_ = std::move(visibility);
    active_ = mode && mode->active;
}

// `active_` starts as false, so a button that wakes before Construct has run removes itself even
// when the tools are live.
void DebugButton::Awake() {
    if (!active_) Engine::Destroy(gameObject());
}

void DebugButton::Start() {
    if (visibility_) visibility_->SetInstance(this);
    if (button) {
        Engine::ObjectRef<DebugButton> self(this);
        click_ = button->onClick.Subscribe([self] {
            if (auto* b = self.Get()) b->ShowDebugPanel();
        });
    }
}

void DebugButton::ShowDebugPanel() {
    // Adopts a panel opened by the hot key, so that a press does not put a second one over it.
    if (factory_ && factory_->Current()) panel_ = factory_->Current();
    if (!panel_) SetupPanel();
}

void DebugButton::SetupPanel() {
    if (factory_) panel_ = &factory_->Create();
}

void DebugButton::ApplyValue(bool visible) {
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
    // A hidden button takes no presses; the hot key still opens the panel.
    canvasGroup->SetBlocksRaycasts(visible);
    canvasGroup->SetInteractable(visible);
}

}  // namespace Orvane::DebugPanel
