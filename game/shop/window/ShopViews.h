/*
 * Declares the components that make up the shop's UI and the links between them. ShopWindow owns
 * the tab switching, a GroupTab shows or hides one GroupView, and a GroupView holds ShopItemViews,
 * which point back to it to clear their siblings. Links between scene objects are ObjectRefs and
 * may be empty, so most uses check them; services are shared pointers set by Construct. Init on a
 * cell, grid or tab must follow injection, because it already uses those services. Event and
 * signal subscriptions are kept as members and reset in OnDestroy.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/ui/Window.h"
#include "framework/utils/PlayerPrefsStoredValue.h"
#include "game/shop/configs/ShopGroup.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"
#include "platform/tweens/Tween.h"

namespace Engine {
class GameObject;
class IPreferences;
class SpriteRegistry;
class Transform;
namespace Ui {
class Button;
class Image;
class Text;
}  // namespace Ui
}  // namespace Engine
namespace Orvane::Input {
class IInputProvider;
}
namespace Orvane::Saves {
class ISaveScheduler;
}
namespace Orvane::Ui {
class WindowCreator;
}
namespace Orvane::Wallet {
class CurrencyIndicatorAnimated;
}
namespace Veltro::Modes {
class ModesOrderController;
}

namespace Veltro::Granulo {

class IShop;
class IShopItem;
class PriceLabel;
class ShopItemBackPreview;
class ShopItemFactory;
class ShopGroupFactory;
class ShopTabFactory;
class ShopWindow;
class GroupView;
struct ShopsConfigs;
struct ShopGroupConfig;
struct ShopIconSettings;
struct UiBlocker;

// One item cell: its icons, outline, price label and "new" badge.
class ShopItemView final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<UiBlocker> uiBlocker,
                   std::shared_ptr<ShopIconSettings> iconSettings, Engine::Di::Optional<Engine::SpriteRegistry> sprites);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Button> button;
    // Shown once the item is bought; notBoughtIcon is its counterpart for an item still to get.
    Engine::ObjectRef<Engine::Ui::Image> boughtIcon;
    Engine::ObjectRef<Engine::Ui::Image> notBoughtIcon;
    // Marks the item currently chosen, which can differ from the selected one that has the
    // outline.
    Engine::ObjectRef<Engine::Ui::Image> chosenIcon;
    Engine::ObjectRef<Engine::Ui::Image> outline;
    // Without this slot the price label stays where the factory created it.
    Engine::ObjectRef<Engine::Transform> priceLabelParent;
    Engine::ObjectRef<Engine::GameObject> newHolder;
    // Set by Init and used to clear the outlines of the whole grid before this cell takes its own.
    Engine::ObjectRef<GroupView> groupView;
    // The cell's own gradients; they follow its item when it is a background skin.
    std::vector<Engine::ObjectRef<ShopItemBackPreview>> backPreviews;
    // Null until Init. ItemId must not be called before then.
    std::shared_ptr<IShopItem> Item;

    const std::string& ItemId() const;
    bool CanUnlock() const;
    bool IsSelected() const;
    bool IsCurrentChosen() const;
    bool IsNew() const;
    // Tells what is drawn, while IsSelected tells what the model says.
    bool IsOutlined() const;

    void Init(GroupView& view, std::shared_ptr<IShopItem> item);
    void InitView();
    // The cell's button: refused while blocked.
    void Select();
    // Selects the item and outlines the cell without checking the blocker.
    void Activate();
    void Unselect() { Toggle(false); }
    // Changes only the outline, not the item.
    void Toggle(bool on);
    void UpdateNew();
    // Moves the label under priceLabelParent, keeping its local placement.
    void SetPriceLabel(PriceLabel& label);
    void ShowPreview() {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBought(const std::string& id);
    void OnChosen();
    void SetSprite(Engine::Ui::Image* image, const std::string& sprite) const;

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<UiBlocker> uiBlocker_;
    std::shared_ptr<ShopIconSettings> iconSettings_;
    // Optional: when null, the icons keep the sprites from their template.
    std::shared_ptr<Engine::SpriteRegistry> sprites_;
    Engine::SignalSubscription bought_, chosen_;
    Engine::EventSubscription click_;
};

// One grid of a group: item cells, then placeholder cells; they pop in when shown.
class GroupView final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<ShopItemFactory> itemFactory, std::shared_ptr<UiBlocker> uiBlocker);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Transform> parent;
    // The minimum number of cells, not a limit: larger groups keep all their items.
    int itemsInGroup = 9;
    // Seconds between the starts of neighbouring cells' animations; showTime is the length of each
    // one.
    float delay = 0.03f;
    float showTime = 0.25f;
    Engine::ObjectRef<Engine::Ui::Image> Background;
    Granulo::ShopGroup ShopGroup = Granulo::ShopGroup::Sand;
    std::vector<Engine::ObjectRef<ShopItemView>> itemViews;
    // Holds every cell in grid order, the real items first and the dummies after them, so that the
    // pop-in covers both.
    std::vector<Engine::ObjectRef<Engine::Transform>> placeholders;

    // Sets the group and creates the cells.
    void Init(const ShopGroupConfig& config);
    // Restarts the pop-in on each call, even if the grid is already visible.
    void Show();
    void Hide();
    bool IsShown() const;
    void ReselectSelected();
    void UnselectItems();
    // Leaves an existing selection alone, and does nothing while blocked or without items.
    void SelectFirstItemIfNone();

protected:
    void OnDestroy() override;

private:
    void PopIn();

    std::shared_ptr<ShopItemFactory> itemFactory_;
    std::shared_ptr<UiBlocker> uiBlocker_;
    // The tweens of the latest pop-in, kept so that the next one or the grid's destruction can
    // stop them.
    std::vector<Engine::Tween> tweens_;
};

// A tab of the tab bar; its grid shows while it is selected.
class GroupTab final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<UiBlocker> uiBlocker, std::shared_ptr<ShopIconSettings> iconSettings);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Button> button;
    Engine::ObjectRef<Engine::Ui::Image> activeImage;
    Engine::ObjectRef<Engine::Ui::Text> activeLabel;
    // How far the image of a selected tab is raised above its start height.
    int heightOffset = 20;
    Engine::ObjectRef<GroupView> groupView;
    Engine::ObjectRef<ShopWindow> window;

    Granulo::ShopGroup ShopGroup() const;
    bool IsSelected() const;
    // Zero until the first Awake or Toggle has measured the image.
    float StartHeight() const { return startHeight_; }

    // The grid must already have its group set, because the caption is looked up by it.
    void Init(GroupView& view, ShopWindow& shopWindow);
    void PrepareView();
    // The tab's button: nothing when already shown or blocked.
    void Select();
    // Sets the grid's visibility and the tab's look together; it does not store the group as the
    // last tab.
    void Toggle(bool on);
    void FirstActivate() { Toggle(true); }
    void Activate() { Toggle(true); }
    void Deactivate() { Toggle(false); }

protected:
    void Awake() override;
    void OnDestroy() override { click_.Reset(); }

private:
    void Wake();

    std::shared_ptr<UiBlocker> uiBlocker_;
    std::shared_ptr<ShopIconSettings> iconSettings_;
    float startHeight_ = 0.0f;
    // Guards the single measurement of startHeight_.
    bool woken_ = false;
    Engine::EventSubscription click_;
};

// The shop: one tab and one grid per configured group; reopens the tab opened last.
class ShopWindow final : public Orvane::Ui::Window, public Orvane::Core::IInjectable {
public:
    // The preferences key of the last tab; with another key, a tab stored earlier would not be
    // found.
    static constexpr const char* LastTabKey = "shop_tab";

    void Construct(std::shared_ptr<ShopsConfigs> shopsConfigs, std::shared_ptr<Orvane::Input::IInputProvider> inputProvider,
                   std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                   std::shared_ptr<ShopGroupFactory> shopGroupFactory, std::shared_ptr<ShopTabFactory> shopTabFactory,
                   std::shared_ptr<Engine::IPreferences> preferences);
    void InjectFrom(Engine::Di::Container& container) override;

    // Bars with fewer groups are padded with dummy tabs, which are not listed in tabs.
    int minimumTabs = 3;
    Engine::ObjectRef<Engine::Transform> tabParent;
    Engine::ObjectRef<Engine::Transform> groupParent;
    Engine::ObjectRef<Orvane::Wallet::CurrencyIndicatorAnimated> coinsDisplay;
    // In the order of the configured groups, which makes the first group the fallback when the
    // stored one is missing.
    std::vector<Engine::ObjectRef<GroupTab>> tabs;

    Granulo::ShopGroup LastTab() const;
    int PlaceholderTabs() const { return placeholderTabs_; }
    // Called by a tab just before it opens itself.
    void SwitchTab(Granulo::ShopGroup group);

protected:
    void Start() override;
    void BeforeClosing() override;

private:
    void Build();

    std::shared_ptr<ShopsConfigs> shopsConfigs_;
    std::shared_ptr<Orvane::Input::IInputProvider> inputProvider_;
    std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler_;
    std::shared_ptr<ShopGroupFactory> shopGroupFactory_;
    std::shared_ptr<ShopTabFactory> shopTabFactory_;
    std::shared_ptr<Engine::IPreferences> preferences_;
    // Empty until Build, because it needs the injected preferences to be constructed.
    std::optional<Orvane::Utils::PlayerPrefsStoredValue<Granulo::ShopGroup>> lastTab_;
    int placeholderTabs_ = 0;
};

// The selected item's name and whether it is equipped, owned or still to get.
class ShopSelectionCaption final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    static constexpr const char* EquippedText = "Equipped";
    static constexpr const char* OwnedText = "Owned";
    static constexpr const char* LockedText = "Not yours yet";

    void Construct(std::shared_ptr<IShop> shop, std::shared_ptr<Engine::SignalBus> signalBus);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Text> nameLabel;
    Engine::ObjectRef<Engine::Ui::Text> stateLabel;

    // Redraws from the held item and leaves both texts empty when there is none.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<IShop> shop_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    // The item last reported as selected; null before the first such signal or when the shop does
    // not know its id.
    std::shared_ptr<IShopItem> item_;
    Engine::SignalSubscription selected_, chosen_, bought_, failed_;
};

// Closes the shop unless a purchase runs, then fires ShopClosed.
class CloseButton final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<UiBlocker> uiBlocker, std::shared_ptr<Engine::SignalBus> signalBus);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<ShopWindow> shopWindow;
    Engine::ObjectRef<Engine::Ui::Button> button;

    // ShopClosed is sent even when no window is linked, but not while blocked.
    void Click();

protected:
    void Start() override;
    void OnDestroy() override { click_.Reset(); }

private:
    std::shared_ptr<UiBlocker> uiBlocker_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::EventSubscription click_;
};

// Opens the shop from outside it; hidden during the first levels.
class OpenShopButton final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    // Without the modes' order (no level progress known) the button always shows.
    void Construct(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator,
                   Engine::Di::Optional<Orvane::Input::IInputProvider> inputProvider,
                   Engine::Di::Optional<Modes::ModesOrderController> modesOrderController,
                   std::shared_ptr<Engine::SignalBus> signalBus);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Button> button;
    // Checked by TryOpen at click time, so it can be changed at any moment; it does not affect
    // visibility.
    bool isEnabled = true;

    void TryOpen();
    // Creates the window first, then disables input and announces ShopOpened.
    void Open();

protected:
    void Awake() override;
    void OnDestroy() override { click_.Reset(); }

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    // May be null, in which case opening the shop leaves input as it is.
    std::shared_ptr<Orvane::Input::IInputProvider> inputProvider_;
    std::shared_ptr<Modes::ModesOrderController> modesOrderController_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::EventSubscription click_;
};

}  // namespace Veltro::Granulo
