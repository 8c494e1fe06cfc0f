/*
 * Runs the shop window from opening to closing. OpenShopButton creates the window, whose Start
 * builds one grid and one tab per configured group and opens the stored tab. A click on a cell
 * goes through Select, which checks the shared UiBlocker, to Activate, which clears the other
 * outlines and selects the item in the model. Purchases and choices come back as signals that
 * refresh cells and the caption. Callbacks hold an ObjectRef instead of a raw pointer, so a late
 * call finds a destroyed component as null. Dependencies must be injected before Awake or Start
 * uses them.
 */
#include "game/shop/window/ShopViews.h"

#include "framework/input/IInputProvider.h"
#include "framework/saves/SaveContext.h"
#include "framework/ui/WindowCreator.h"
#include "framework/wallet/CurrencyIndicators.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/shop/buttons/PriceLabels.h"
#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/model/IShop.h"
#include "game/shop/model/IShopItem.h"
#include "game/shop/model/ShopSignals.h"
#include "game/shop/window/ShopFactories.h"
#include "game/shop/views/BackPreviews.h"
#include "game/shop/window/ShopSettings.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/storage/Preferences.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

namespace {

// A missing blocker counts as not blocked.
bool Blocked(const std::shared_ptr<UiBlocker>& blocker) { return blocker && blocker->IsBlocked; }

void SetShown(Engine::Ui::Image* image, bool on) {
    if (image) image->gameObject().SetActive(on);
}

// A UI object's height is its anchored y: layouts recompute the local position from it.
float Height(Engine::Transform& t) {
    if (auto* rt = dynamic_cast<Engine::Ui::RectTransform*>(&t)) return rt->anchoredPosition().y;
    return t.localPosition().y;
}

// Writes the same coordinate that Height reads and leaves the others alone, so a height read
// earlier can be put back unchanged.
void SetHeight(Engine::Transform& t, float y) {
    if (auto* rt = dynamic_cast<Engine::Ui::RectTransform*>(&t)) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
        return;
    }
    Engine::Vector3 p = t.localPosition();
    p.y = y;
    t.SetLocalPosition(p);
}

}  // namespace

// --- ShopItemView

void ShopItemView::Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<UiBlocker> uiBlocker,
                             std::shared_ptr<ShopIconSettings> iconSettings,
                             Engine::Di::Optional<Engine::SpriteRegistry> sprites) {
    signalBus_ = std::move(signalBus);
    uiBlocker_ = std::move(uiBlocker);
    iconSettings_ = std::move(iconSettings);
    sprites_ = std::move(sprites);
}

// Needs an item, unlike the queries below, which answer false without one.
const std::string& ShopItemView::ItemId() const { return Item->Id(); }
bool ShopItemView::CanUnlock() const { return Item && Item->CanUnlock(); }
bool ShopItemView::IsSelected() const { return Item && Item->IsSelected(); }
bool ShopItemView::IsCurrentChosen() const { return Item && Item->IsCurrentChosen(); }
// Selecting an item is enough to drop its badge, even while the model still reports it as new.
bool ShopItemView::IsNew() const { return Item && Item->IsNew() && !Item->IsSelected(); }
bool ShopItemView::IsOutlined() const { return outline && outline->gameObject().activeSelf(); }

// Subscribes only to what is present at this moment: a bus or button assigned later stays
// unconnected.
void ShopItemView::Awake() {
    Engine::ObjectRef<ShopItemView> self(this);
    if (signalBus_) {
        bought_ = signalBus_->Subscribe<ShopItemBought>([self](const ShopItemBought& s) {
            if (auto* view = self.Get()) view->OnBought(s.Id);
        });
        chosen_ = signalBus_->Subscribe<ShopItemChosen>([self] {
            if (auto* view = self.Get()) view->OnChosen();
        });
    }
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([self] {
        if (auto* view = self.Get()) view->Select();
    });
}

void ShopItemView::OnDestroy() {
    bought_.Reset();
    chosen_.Reset();
    click_.Reset();
}

// The item must be stored before the previews and InitView run, as both work from it. A null item
// leaves the icons as they are.
void ShopItemView::Init(GroupView& view, std::shared_ptr<IShopItem> item) {
    groupView = &view;
    Item = std::move(item);
    for (auto& preview : backPreviews)
        if (auto* p = preview.Get()) p->Setup(Item);
    InitView();
}

void ShopItemView::SetSprite(Engine::Ui::Image* image, const std::string& sprite) const {
    // Without a sprite registry the image keeps the sprite it already has.
    if (image && sprites_) image->SetSprite(sprites_->Find(sprite));
}

// Brings all the visuals in line with the model at once. Exactly one of the bought and not-bought
// icons is switched on, and the outline follows the item's selected state.
void ShopItemView::InitView() {
    if (!Item) return;
    SetSprite(boughtIcon.Get(), iconSettings_->GetActiveSpriteFor(ItemId()));
    SetSprite(notBoughtIcon.Get(), iconSettings_->GetInactiveSpriteFor(ItemId()));
    SetShown(chosenIcon.Get(), Item->IsCurrentChosen());
    Toggle(Item->IsSelected());
    SetShown(boughtIcon.Get(), Item->IsBought());
    SetShown(notBoughtIcon.Get(), !Item->IsBought());
    UpdateNew();
}

void ShopItemView::Select() {
    if (!Blocked(uiBlocker_)) Activate();
}

// Does the selection without looking at the blocker, so callers that must respect it check first.
// OnBought calls it directly and therefore selects the item even while the UI is blocked.
void ShopItemView::Activate() {
    Engine::ObjectRef<ShopItemView> self(this);
    // The whole grid is cleared first, this cell included, and Toggle(true) below puts its own
    // outline back. In the opposite order the new outline would vanish.
    if (auto* view = groupView.Get()) view->UnselectItems();
    if (Item) Item->Select();
    // Selecting in the model can run other code, so the view checks that it still exists before
    // touching its members.
    if (!self) return;
    Toggle(true);
    // Comes after the model's selection because IsNew depends on IsSelected.
    UpdateNew();
}

void ShopItemView::Toggle(bool on) { SetShown(outline.Get(), on); }

void ShopItemView::UpdateNew() {
    if (auto* badge = newHolder.Get()) badge->SetActive(IsNew());
}

void ShopItemView::SetPriceLabel(PriceLabel& label) {
    if (auto* parent = priceLabelParent.Get()) label.transform().SetParent(parent, false);
}

// Each cell hears about each purchase and ignores ids other than its own. The bought item is
// chosen at once and then selected, so a purchase also equips it.
void ShopItemView::OnBought(const std::string& id) {
    if (!Item || Item->Id() != id) return;
    Engine::ObjectRef<ShopItemView> self(this);
    SetShown(boughtIcon.Get(), true);
    Item->Choose();
    if (self) Activate();
}

// Runs for any chosen item, not just this one: the previously chosen cell has to drop its mark as
// the new one gains it.
void ShopItemView::OnChosen() {
    UpdateNew();
    SetShown(chosenIcon.Get(), IsCurrentChosen());
}

// --- GroupView

void GroupView::Construct(std::shared_ptr<ShopItemFactory> itemFactory, std::shared_ptr<UiBlocker> uiBlocker) {
    itemFactory_ = std::move(itemFactory);
    uiBlocker_ = std::move(uiBlocker);
}

// Fills the grid with the configured items in order and then pads it with dummies. With
// itemsInGroup at 9, five items get four dummies, while twelve items get none and all stay.
// Calling it again would append a second set, because nothing is cleared.
void GroupView::Init(const ShopGroupConfig& config) {
    ShopGroup = config.shopGroup;
    // Without an assigned parent, the cells go directly under the grid's own object.
    Engine::Transform* content = parent ? parent.Get() : &transform();
    for (const auto& id : config.items) {
        ShopItemView& view = itemFactory_->Create(*this, id, content);
        itemViews.emplace_back(&view);
        placeholders.emplace_back(&view.transform());
    }
    for (int i = static_cast<int>(itemViews.size()); i < itemsInGroup; ++i)
        placeholders.emplace_back(&itemFactory_->CreateDummy(content).transform());
}

void GroupView::Show() {
    gameObject().SetActive(true);
    PopIn();
}

void GroupView::Hide() { gameObject().SetActive(false); }

bool GroupView::IsShown() const { return gameObject().activeSelf(); }

// Shrinks all cells to zero and grows them back one after another. Cell i starts after delay * i
// seconds, so with 0.03 and 0.25 the ninth cell (i = 8) starts at 0.24 s and is done at 0.49 s.
void GroupView::PopIn() {
    // Tweens from an earlier showing are stopped first; otherwise two of them could drive the
    // scale of the same cell.
    for (auto& tween : tweens_) tween.Kill();
    tweens_.clear();
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
        Engine::Transform* cell = placeholders[i].Get();
        // A destroyed cell is skipped but still uses up its index, so the cells after it keep
        // their delay.
        if (!cell) continue;
        cell->SetLocalScale(Engine::Vector3::zero());
        Engine::ObjectRef<Engine::Transform> ref(cell);
        // The getter and setter check the reference on each call because a cell may be destroyed
        // while its tween is running.
        auto tween = Engine::Tweens::Scale([ref] { return ref ? ref->localScale() : Engine::Vector3::one(); },
                                           [ref](Engine::Vector3 s) {
                                               if (ref) ref->SetLocalScale(s);
                                           },
                                           1.0f, showTime);
        tween.SetDelay(delay * static_cast<float>(i)).SetEase(Engine::EaseType::OutBack).SetTarget(*cell);
        tweens_.push_back(tween);
    }
}

void GroupView::OnDestroy() {
    for (auto& tween : tweens_) tween.Kill();
    tweens_.clear();
}

// Prefers the selected item and falls back to the one currently chosen; with neither, nothing is
// selected. The search ends at the first match even if the blocker then prevents its activation,
// so a blocked selected item does not let the chosen one take over.
void GroupView::ReselectSelected() {
    for (auto& ref : itemViews)
        if (auto* view = ref.Get(); view && view->IsSelected()) {
            if (!Blocked(uiBlocker_)) view->Activate();
            return;
        }
    for (auto& ref : itemViews)
        if (auto* view = ref.Get(); view && view->IsCurrentChosen()) {
            if (!Blocked(uiBlocker_)) view->Activate();
            return;
        }
}

// Hides the outlines only; the items' selected state in the model is untouched.
void GroupView::UnselectItems() {
    for (auto& ref : itemViews)
        if (auto* view = ref.Get()) view->Unselect();
}

void GroupView::SelectFirstItemIfNone() {
    if (itemViews.empty() || Blocked(uiBlocker_)) return;
    for (auto& ref : itemViews)
        if (auto* view = ref.Get(); view && view->IsSelected()) return;
    // Only the very first cell is tried: if it has been destroyed, nothing is selected.
    if (auto* first = itemViews.front().Get()) first->Activate();
}

// --- GroupTab

void GroupTab::Construct(std::shared_ptr<UiBlocker> uiBlocker, std::shared_ptr<ShopIconSettings> iconSettings) {
    uiBlocker_ = std::move(uiBlocker);
    iconSettings_ = std::move(iconSettings);
}

void GroupTab::Awake() {
    Wake();
    Engine::ObjectRef<GroupTab> self(this);
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([self] {
        if (auto* tab = self.Get()) tab->Select();
    });
}

// Records the image's resting height once. Both Awake and Toggle call it, so whichever runs first
// takes the reading before any offset is applied. A second reading on a raised tab would include
// the offset and push the tab up further each time.
void GroupTab::Wake() {
    if (woken_) return;
    woken_ = true;
    if (auto* image = activeImage.Get()) startHeight_ = Height(image->transform());
}

Granulo::ShopGroup GroupTab::ShopGroup() const {
    return groupView ? groupView->ShopGroup : Granulo::ShopGroup::Sand;
}

// The tab keeps no flag of its own: it counts as selected while its grid's object is active.
bool GroupTab::IsSelected() const { return groupView && groupView->IsShown(); }

void GroupTab::Init(GroupView& view, ShopWindow& shopWindow) {
    groupView = &view;
    window = &shopWindow;
    PrepareView();
}

void GroupTab::PrepareView() {
    if (auto* label = activeLabel.Get()) label->SetText(iconSettings_->GetNameFor(ShopGroup()));
}

// SwitchTab must come before Toggle(true), because it closes the first tab that counts as
// selected. If this tab were already open, that could be this one, and the old tab would stay
// open.
void GroupTab::Select() {
    if (IsSelected() || Blocked(uiBlocker_)) return;
    Engine::ObjectRef<GroupTab> self(this);
    if (auto* w = window.Get()) w->SwitchTab(ShopGroup());
    if (self) Toggle(true);
}

// Opening a tab shows its grid and activates its selected or chosen item again, so it can change
// the selection in the model. Closing only hides the grid. Neither direction checks for a block
// here or closes another tab.
void GroupTab::Toggle(bool on) {
    Wake();
    GroupView* view = groupView.Get();
    if (on) {
        if (view) {
            view->Show();
            view->ReselectSelected();
        }
    } else if (view) {
        view->Hide();
    }
    // GetColorFor is evaluated only when the tab is being closed, and throws for a group without a
    // tab icon.
    const Engine::Color imageColor = on ? iconSettings_->selectedTabColor : iconSettings_->GetColorFor(ShopGroup());
    if (auto* image = activeImage.Get()) {
        image->SetColor(imageColor);
        // The height is always counted from the recorded start, not from the current position, so
        // repeated calls do not add up. With a start of 10 and an offset of 20, a selected tab
        // sits at 30 and returns to 10.
        SetHeight(image->transform(), startHeight_ + (on ? static_cast<float>(heightOffset) : 0.0f));
    }
    if (auto* label = activeLabel.Get())
        label->SetColor(on ? iconSettings_->selectedTabTextColor : iconSettings_->unselectedTabTextColor);
}

// --- ShopWindow

void ShopWindow::Construct(std::shared_ptr<ShopsConfigs> shopsConfigs,
                           std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                           std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                           std::shared_ptr<ShopGroupFactory> shopGroupFactory,
                           std::shared_ptr<ShopTabFactory> shopTabFactory,
                           std::shared_ptr<Engine::IPreferences> preferences) {
    shopsConfigs_ = std::move(shopsConfigs);
    inputProvider_ = std::move(inputProvider);
    saveScheduler_ = std::move(saveScheduler);
    shopGroupFactory_ = std::move(shopGroupFactory);
    shopTabFactory_ = std::move(shopTabFactory);
    preferences_ = std::move(preferences);
}

void ShopWindow::InjectFrom(Engine::Di::Container& container) {
    container.Inject(*this);
    // The coin display is a separate component, so it needs an injection of its own.
    if (auto* coins = coinsDisplay.Get()) container.Inject(*coins);
}

// Before Build has created the stored value there is nothing to read, and Sand is returned.
Granulo::ShopGroup ShopWindow::LastTab() const {
    return lastTab_ ? lastTab_->Value() : Granulo::ShopGroup::Sand;
}

void ShopWindow::Start() { Build(); }

// Creates all grids first, then a tab for each in the same order. It appends to the tab list
// without clearing it, so it is meant to run once, from Start.
void ShopWindow::Build() {
    lastTab_.emplace(preferences_, LastTabKey, Granulo::ShopGroup::Sand);
    std::vector<GroupView*> grids;
    for (const auto& config : shopsConfigs_->shopConfig.groups)
        grids.push_back(&shopGroupFactory_->Create(config, groupParent.Get()));
    for (GroupView* grid : grids) {
        GroupTab& tab = shopTabFactory_->Create(tabParent.Get());
        tab.Init(*grid, *this);
        // Unique names, so that each tab can be told apart (and pressed by scripts).
        tab.gameObject().SetName(std::string(GroupName(grid->ShopGroup)) + "Tab");
        tabs.emplace_back(&tab);
    }
    // Closing every tab first gives each its unselected look and hides its grid, so only the tab
    // opened below is left showing.
    for (auto& tab : tabs)
        if (tab) tab->Toggle(false);
    GroupTab* opened = nullptr;
    for (auto& tab : tabs)
        if (tab && tab->ShopGroup() == lastTab_->Value()) {
            opened = tab.Get();
            break;
        }
    // A stored group that is no longer configured falls back to the first tab. The stored value is
    // not rewritten by this, only by SwitchTab.
    if (!opened && !tabs.empty()) opened = tabs.front().Get();
    if (opened) opened->Toggle(true);
    // Two groups with a minimum of 3 give one placeholder; five groups would give -2, which is
    // clamped to 0.
    placeholderTabs_ = std::max(0, minimumTabs - static_cast<int>(grids.size()));
    for (int i = 0; i < placeholderTabs_; ++i) shopTabFactory_->CreateDummy(tabParent.Get());
}

// Closes the open tab and stores the new group, but leaves opening the new tab to the caller,
// GroupTab::Select.
void ShopWindow::SwitchTab(Granulo::ShopGroup group) {
    for (auto& tab : tabs)
        if (tab && tab->IsSelected()) {
            tab->Toggle(false);
            break;
        }
    if (lastTab_) lastTab_->SetValue(group);
}

void ShopWindow::BeforeClosing() {
    Window::BeforeClosing();
    // Undoes the Disable that OpenShopButton::Open applied when the shop was opened.
    if (inputProvider_) inputProvider_->Enable();
    if (saveScheduler_) saveScheduler_->ScheduleSave();
}

// --- ShopSelectionCaption

void ShopSelectionCaption::Construct(std::shared_ptr<IShop> shop, std::shared_ptr<Engine::SignalBus> signalBus) {
    shop_ = std::move(shop);
    signalBus_ = std::move(signalBus);
}

void ShopSelectionCaption::Awake() {
    Engine::ObjectRef<ShopSelectionCaption> self(this);
    auto refresh = [self] {
        if (auto* caption = self.Get()) caption->Refresh();
    };
    // Only a selection changes which item the caption shows. The other three signals just redraw
    // it, since they can change the state of the item already held.
    selected_ = signalBus_->Subscribe<ShopItemSelected>([self](const ShopItemSelected& s) {
        auto* caption = self.Get();
        if (!caption) return;
        caption->item_ = caption->shop_->GetItem<IShopItem>(s.Id);
        caption->Refresh();
    });
    chosen_ = signalBus_->Subscribe<ShopItemChosen>(refresh);
    bought_ = signalBus_->Subscribe<ShopItemBought>(refresh);
    failed_ = signalBus_->Subscribe<ShopItemFailedToBuy>(refresh);
    // No item is held yet, so this first call empties both labels.
    Refresh();
}

void ShopSelectionCaption::OnDestroy() {
    selected_.Reset();
    chosen_.Reset();
    bought_.Reset();
    failed_.Reset();
}

void ShopSelectionCaption::Refresh() {
    if (auto* label = nameLabel.Get()) label->SetText(item_ ? item_->Name() : "");
    if (auto* label = stateLabel.Get()) {
        // The order matters: the chosen state is tested before ownership, so an equipped item that
        // is also bought reads "Equipped" and not "Owned".
        const char* state = !item_                       ? ""
                            : item_->IsCurrentChosen() ? EquippedText
                            : item_->IsBought()        ? OwnedText
                                                       : LockedText;
        label->SetText(state);
    }
}

// --- CloseButton

void CloseButton::Construct(std::shared_ptr<UiBlocker> uiBlocker, std::shared_ptr<Engine::SignalBus> signalBus) {
    uiBlocker_ = std::move(uiBlocker);
    signalBus_ = std::move(signalBus);
}

void CloseButton::Start() {
    Engine::ObjectRef<CloseButton> self(this);
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([self] {
        if (auto* close = self.Get()) close->Click();
    });
}

void CloseButton::Click() {
    if (Blocked(uiBlocker_)) return;
    // Closing the window may destroy this button along with its members, so the bus is copied to a
    // local first and the signal is sent through that copy.
    auto bus = signalBus_;
    if (auto* window = shopWindow.Get()) window->Close();
    if (bus) bus->Fire(ShopClosed{});
}

// --- OpenShopButton

void OpenShopButton::Construct(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                               Engine::Di::Optional<Orvane::Input::IInputProvider> inputProvider,
                               Engine::Di::Optional<Modes::ModesOrderController> modesOrderController,
                               std::shared_ptr<Engine::SignalBus> signalBus) {
    windowCreator_ = std::move(windowCreator);
    inputProvider_ = std::move(inputProvider);
    modesOrderController_ = std::move(modesOrderController);
    signalBus_ = std::move(signalBus);
}

void OpenShopButton::Awake() {
    Engine::ObjectRef<OpenShopButton> self(this);
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([self] {
        if (auto* open = self.Get()) open->TryOpen();
    });
    // Hidden up to a total level of 2 and left visible from 3 on. This is checked only here, so
    // progress made later does not bring the button back by itself.
    if (modesOrderController_ && modesOrderController_->GetTotalCurrentLevel() <= 2) gameObject().SetActive(false);
}

// Does nothing when a shop window is already among the current ones, so repeated clicks do not
// stack shops.
void OpenShopButton::TryOpen() {
    for (auto* window : windowCreator_->CurrentWindows())
        if (dynamic_cast<ShopWindow*>(window)) return;
    if (isEnabled) Open();
}

// Makes neither of TryOpen's checks, so a direct call opens a shop even if the button is disabled
// or one is open.
void OpenShopButton::Open() {
    // Both are copied before the window is created, so the steps after it do not depend on this
    // button still existing.
    auto bus = signalBus_;
    auto input = inputProvider_;
    windowCreator_->CreateWindow<ShopWindow>();
    if (input) input->Disable();
    if (bus) bus->Fire(ShopOpened{});
}

}  // namespace Veltro::Granulo

namespace Veltro::Granulo {

// Each override passes *this with its own concrete type, which a caller holding only an
// IInjectable does not have.
void ShopItemView::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void GroupView::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void GroupTab::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void CloseButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void ShopSelectionCaption::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void OpenShopButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

}  // namespace Veltro::Granulo
