/*
 * Declares the scene components behind the shop's buttons: two that buy the selected item, one
 * that shows a rewarded ad, one that turns such an ad into coins and one that equips an owned
 * item. The buy, coin and use buttons hold a subscription for the selection and follow the item it
 * names. Dependencies arrive through InjectFrom and Construct, so the pointers are null until the
 * component is injected. Both buyers build on BuyButton, which holds the purchase itself, and add
 * their own conditions and labels. AdButton only reports through its events; granting coins is
 * left to CoinButton.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Task.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui
namespace Orvane::Advertising {
class IAdvertiser;
}
namespace Orvane::Saves {
class ISaveScheduler;
}
namespace Orvane::Wallet {
class IWallet;
}

namespace Veltro::Granulo {

// These types are named here only through pointers and references, so declarations are enough; a
// source file that calls into them must include their headers.
class IShop;
class IShopItem;
class IItemPriceProvider;
class IItemAdsProvider;
class IAdsWatchedProvider;
struct CurrenciesViewSettings;
struct ShopsConfigs;
struct UiBlocker;

// An icon on a button: white while the button can be used, its own colour otherwise.
struct AdditionalIcons {
    Engine::ObjectRef<Engine::Ui::Image> additionalIcon;
    // An opaque grey unless the scene sets another colour.
    Engine::Color additionalIconColor{0.6f, 0.6f, 0.6f, 1.0f};
};

// A free function because BuyButton and AdButton share no base of their own but carry the same
// kind of icon list.
void PaintIcons(const std::vector<AdditionalIcons>& icons, bool usable);

// Buys the selected item; shown only while it applies to that item.
class BuyButton : public Engine::Component, public Orvane::Core::IInjectable {
public:
    Engine::ObjectRef<Engine::Ui::Button> button;
    std::vector<AdditionalIcons> additionalIcons;

    // Returns a reference to the member, so copy the pointer before doing anything that may change
    // the selection.
    const std::shared_ptr<IShopItem>& Item() const { return item_; }
    // Virtual so that a subclass can tie the answer to its own kind of price, as both subclasses
    // here do.
    virtual bool CanBuy(const IShopItem& item) const;
    virtual void UpdateState(bool available);
    // Forwards to the virtual UpdateState, so a subscriber bound to this method still reaches the
    // subclass's version.
    void AvailabilityChanged(bool available) { UpdateState(available); }
    void Show();
    void Hide();
    // A click while a purchase runs is refused.
    void Click();

protected:
    // Takes the three dependencies that the Construct methods of both subclasses have in common.
    void SetBase(std::shared_ptr<IShop> shop, std::shared_ptr<UiBlocker> uiBlocker,
                 std::shared_ptr<Engine::SignalBus> signalBus);
    void Awake() override;
    // Both subclasses override this, and an override replaces it; one that does not call it loses
    // the base cleanup.
    void OnDestroy() override;
    bool Usable() const;

    std::shared_ptr<IShop> shop_;
    std::shared_ptr<UiBlocker> uiBlocker_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    // Null until a selection assigns it, so users of Item() must check it first.
    std::shared_ptr<IShopItem> item_;

private:
    // Static and with parameters by value: across a suspension the purchase relies on its own
    // copies of the shop, blocker and id, not on members of a button that may be destroyed or show
    // another item by then.
    static Engine::Task<void> Buy(Engine::ObjectRef<BuyButton> self, std::shared_ptr<IShop> shop,
                                  std::shared_ptr<UiBlocker> blocker, std::string id);
    void OnSelected(const std::string& id);
    void OnOutcome(const std::string& id);

    Engine::SignalSubscription selected_, bought_, failed_;
    Engine::EventSubscription click_;
};

// Buys an ad-priced item one watched ad at a time; shows the ads still to watch.
class AdsBuyButton final : public BuyButton {
public:
    // The first three parameters are those of SetBase; the other four have fields in this class.
    void Construct(std::shared_ptr<IShop> shop, std::shared_ptr<UiBlocker> uiBlocker,
                   std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IAdsWatchedProvider> adsWatchedProvider,
                   std::shared_ptr<IItemAdsProvider> itemAdsProvider,
                   std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser,
                   std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Text> adsLabel;

    bool CanBuy(const IShopItem& item) const override;
    void UpdateState(bool available) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // ShopInstaller binds this interface to the AdsItemBuyer instance that counts the ads, so the
    // label reads the same numbers the purchase uses. With an ad price of 3 and a count of 1, two
    // ads are left.
    std::shared_ptr<IAdsWatchedProvider> adsWatchedProvider_;
    std::shared_ptr<IItemAdsProvider> itemAdsProvider_;
    std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser_;
    std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings_;
    // Separate from the base's subscriptions, because an ad can become available or run out
    // without a new selection.
    Engine::EventSubscription availability_;
};

// Buys a coin-priced item; usable only while the balance covers the price.
class MoneyBuyButton final : public BuyButton {
public:
    void Construct(std::shared_ptr<IShop> shop, std::shared_ptr<UiBlocker> uiBlocker,
                   std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IItemPriceProvider> itemPriceProvider,
                   std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Text> label;

    bool CanBuy(const IShopItem& item) const override;
    void UpdateState(bool available) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<IItemPriceProvider> itemPriceProvider_;
    std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings_;
    // The balance can change while the same item stays selected, for example through CoinButton,
    // so the selection signal alone cannot keep the button's state current.
    Engine::SignalSubscription transactions_;
};

// Shows one rewarded ad of its placement per click and reports how it ended.
class AdButton final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser);
    void InjectFrom(Engine::Di::Container& container) override;

    std::string placement;
    Engine::ObjectRef<Engine::Ui::Button> button;
    Engine::ObjectRef<Engine::Ui::Text> noConnection;
    std::vector<AdditionalIcons> additionalIcons;

    // The button holds no wallet or item; whoever wants to reward a watched ad subscribes here, as
    // CoinButton does through its adButton.
    Engine::Event<> OnAdStarted;
    Engine::Event<> OnAdWatched;
    Engine::Event<> OnAdFailed;
    Engine::Event<> OnAdClosed;

    // Affects later clicks only, as ShowAd receives its own copy of the placement.
    void SetPlacement(std::string value) { placement = std::move(value); }
    void RewardedAdAvailabilityChanged(bool available);
    // A click while its ad still plays is ignored.
    void OnClick();
    bool IsShowingAd() const { return showing_; }

protected:
    void Start() override;
    void OnDestroy() override { availability_.Reset(); }

private:
    // Static with copied arguments for the same reason as BuyButton::Buy: the button may be gone
    // before the ad ends.
    static Engine::Task<void> ShowAd(Engine::ObjectRef<AdButton> self,
                                     std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser, std::string placement);

    std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser_;
    Engine::EventSubscription availability_, click_;
    // Kept per button, so it does not hold back another AdButton.
    bool showing_ = false;
};

// Watch an ad for coinsPerAd coins; offered next to coin-priced items.
class CoinButton final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    static constexpr const char* Reason = "Shop Reward";

    void Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet, std::shared_ptr<ShopsConfigs> shopsConfigs,
                   std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IShop> shop,
                   std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler);
    void InjectFrom(Engine::Di::Container& container) override;

    // Its template text holds one "{0}" for the coins.
    Engine::ObjectRef<Engine::Ui::Text> label;
    // Plays the ad; this class only reacts to its result and needs no advertiser of its own.
    Engine::ObjectRef<AdButton> adButton;

    int Amount() const;
    void Show();
    void Hide();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSelected(const std::string& id);
    // Takes no amount, so the coins come from Amount() and the configuration, not from the ad.
    void Grant();

    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    std::shared_ptr<ShopsConfigs> shopsConfigs_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IShop> shop_;
    std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler_;
    Engine::SignalSubscription selected_;
    Engine::EventSubscription watched_;
};

// Equips the selected item when it is owned and not equipped yet.
class UseItemButton final : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IShop> shop);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<Engine::Ui::Button> button;

    const std::shared_ptr<IShopItem>& Item() const { return item_; }
    void Use();
    void Show();
    void Hide();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IShop> shop_;
    // Null until a selection assigns it.
    std::shared_ptr<IShopItem> item_;
    Engine::SignalSubscription selected_;
    Engine::EventSubscription click_;
};

}  // namespace Veltro::Granulo
