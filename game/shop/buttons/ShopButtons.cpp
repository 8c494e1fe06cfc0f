/*
 * Runs the shop's buttons for the selected item: buying it with ads or coins, earning coins from
 * an ad, and using an owned item. ShopItemSelected makes the buy, coin and use buttons show or
 * hide themselves. Purchase outcomes, ad availability and wallet transactions then refresh the buy
 * buttons. A click on a buy button runs the purchase through the shop while a shared UiBlocker is
 * set. AdButton shows the ad and raises events; CoinButton listens for the watched one and pays
 * the coins.
 */
#include "game/shop/buttons/ShopButtons.h"

#include "framework/advertising/AdInterfaces.h"
#include "framework/saves/SaveContext.h"
#include "framework/wallet/IWallet.h"
#include "game/shop/buttons/CurrenciesViewSettings.h"
#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/buyers/MoneyItemBuyer.h"
#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/model/IShop.h"
#include "game/shop/model/ItemPriceProviders.h"
#include "game/shop/model/ShopSignals.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Cancellation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

using Orvane::Advertising::AdWatchResult;

// Each entry brings its own colour for the unusable state; entries without an image are skipped.
void PaintIcons(const std::vector<AdditionalIcons>& icons, bool usable) {
    for (const auto& icon : icons)
        if (auto* image = icon.additionalIcon.Get()) image->SetColor(usable ? Engine::Color::white() : icon.additionalIconColor);
}

// --- BuyButton

void BuyButton::SetBase(std::shared_ptr<IShop> shop, std::shared_ptr<UiBlocker> uiBlocker,
                        std::shared_ptr<Engine::SignalBus> signalBus) {
    shop_ = std::move(shop);
    uiBlocker_ = std::move(uiBlocker);
    signalBus_ = std::move(signalBus);
}

void BuyButton::Awake() {
    // The button starts hidden but still subscribes below, since ShopItemSelected is what shows it
    // again.
    Hide();
    Engine::ObjectRef<BuyButton> self(this);
    if (signalBus_) {
        selected_ = signalBus_->Subscribe<ShopItemSelected>([self](const ShopItemSelected& s) {
            if (auto* b = self.Get()) b->OnSelected(s.Id);
        });
        bought_ = signalBus_->Subscribe<ShopItemBought>([self](const ShopItemBought& s) {
            if (auto* b = self.Get()) b->OnOutcome(s.Id);
        });
        failed_ = signalBus_->Subscribe<ShopItemFailedToBuy>([self](const ShopItemFailedToBuy& s) {
            if (auto* b = self.Get()) b->OnOutcome(s.Id);
        });
    }
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([self] {
        if (auto* buy = self.Get()) buy->Click();
    });
}

void BuyButton::OnDestroy() {
    selected_.Reset();
    bought_.Reset();
    failed_.Reset();
    click_.Reset();
}

// The ads and money buttons narrow this to items that have a buyer of their own kind, so both can
// listen to the same selection and the unfitting one stays hidden.
bool BuyButton::CanBuy(const IShopItem& item) const { return !item.IsBought(); }

void BuyButton::OnSelected(const std::string& id) {
    // A null result is stored too: it hides the button and makes later refreshes and clicks do
    // nothing.
    item_ = shop_->GetItem<IShopItem>(id);
    if (item_ && CanBuy(*item_)) {
        Show();
        UpdateState(true);
    } else {
        Hide();
    }
}

void BuyButton::OnOutcome(const std::string& id) {
    // Outcomes arrive for other items as well, hence the id check. An item that already counts as
    // bought is skipped here; the UpdateState at the end of Buy hides the button for it.
    if (item_ && item_->Id() == id && CanBuy(*item_)) UpdateState(true);
}

// CanBuy decides whether the button is shown, this whether it can be pressed.
bool BuyButton::Usable() const {
    return item_ && shop_->CanBuy(item_.get()) && item_->CanUnlock();
}

void BuyButton::UpdateState(bool available) {
    if (!item_) return;
    if (item_->IsBought()) Hide();
    // The caller's flag can only restrict. With available true but an item that cannot be
    // unlocked, usable is false: the button stays visible, cannot be pressed, and its icons take
    // their unusable colours.
    const bool usable = available && Usable();
    if (auto* b = button.Get()) b->SetInteractable(usable);
    PaintIcons(additionalIcons, usable);
}

void BuyButton::Show() { gameObject().SetActive(true); }
void BuyButton::Hide() { gameObject().SetActive(false); }

void BuyButton::Click() {
    // A click during a running purchase is dropped, not queued, and this holds for each buy button
    // that shares the blocker.
    if (!item_ || (uiBlocker_ && uiBlocker_->IsBlocked)) return;
    Buy(Engine::ObjectRef<BuyButton>(this), shop_, uiBlocker_, item_->Id()).Forget();
}

// Works on its parameters, not on members, so the purchase can finish and release the blocker even
// if the button is destroyed meanwhile.
Engine::Task<void> BuyButton::Buy(Engine::ObjectRef<BuyButton> self, std::shared_ptr<IShop> shop,
                                  std::shared_ptr<UiBlocker> blocker, std::string id) {
    blocker->IsBlocked = true;
    try {
        co_await shop->TryBuy(id);
    } catch (...) {
        // If an exception skipped the release, the buy buttons would go on ignoring clicks after
        // the failed purchase.
        blocker->IsBlocked = false;
        throw;
    }
    // The button is looked up again because it may have gone during the await. The result of
    // TryBuy is not used; UpdateState reads the state of whatever item is selected by now.
    if (auto* button = self.Get()) button->UpdateState(true);
    blocker->IsBlocked = false;
}

// --- AdsBuyButton

void AdsBuyButton::Construct(std::shared_ptr<IShop> shop, std::shared_ptr<UiBlocker> uiBlocker,
                             std::shared_ptr<Engine::SignalBus> signalBus,
                             std::shared_ptr<IAdsWatchedProvider> adsWatchedProvider,
                             std::shared_ptr<IItemAdsProvider> itemAdsProvider,
                             std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser,
                             std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings) {
    SetBase(std::move(shop), std::move(uiBlocker), std::move(signalBus));
    adsWatchedProvider_ = std::move(adsWatchedProvider);
    itemAdsProvider_ = std::move(itemAdsProvider);
    advertiser_ = std::move(advertiser);
    currenciesViewSettings_ = std::move(currenciesViewSettings);
}

void AdsBuyButton::Start() {
    Engine::ObjectRef<AdsBuyButton> self(this);
    availability_ = advertiser_->RewardedAdAvailabilityChanged().Subscribe([self](bool available) {
        // An item without an ads buyer fails CanBuy, so ad changes leave the button alone while
        // such an item is selected.
        if (auto* b = self.Get(); b && b->Item() && b->CanBuy(*b->Item())) b->UpdateState(available);
    });
    // Reads the current availability once, so the first state does not wait for a change event.
    UpdateState(advertiser_->HasRewardedVideos());
}

void AdsBuyButton::OnDestroy() {
    // The base ends the three signal subscriptions and the click; only the availability one is
    // left for here.
    BuyButton::OnDestroy();
    availability_.Reset();
}

bool AdsBuyButton::CanBuy(const IShopItem& item) const {
    return !item.IsBought() && shop_->GetBuyerFor<AdsItemBuyer>(item.Id()) != nullptr;
}

void AdsBuyButton::UpdateState(bool available) {
    BuyButton::UpdateState(available);
    if (!item_) return;
    // With 5 ads required and 2 watched, 3 takes the place of {0}.
    const int left = itemAdsProvider_->GetAds(*item_) - adsWatchedProvider_->GetAdsWatchCount(*item_);
    if (auto* text = adsLabel.Get()) text->SetText(FormatOne(currenciesViewSettings_->adText, std::to_string(left)));
}

// --- MoneyBuyButton

void MoneyBuyButton::Construct(std::shared_ptr<IShop> shop, std::shared_ptr<UiBlocker> uiBlocker,
                               std::shared_ptr<Engine::SignalBus> signalBus,
                               std::shared_ptr<IItemPriceProvider> itemPriceProvider,
                               std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings) {
    SetBase(std::move(shop), std::move(uiBlocker), std::move(signalBus));
    itemPriceProvider_ = std::move(itemPriceProvider);
    currenciesViewSettings_ = std::move(currenciesViewSettings);
}

void MoneyBuyButton::Start() {
    Engine::ObjectRef<MoneyBuyButton> self(this);
    // A transaction can change what the player can afford, so UpdateState asks the shop again
    // without a new selection.
    transactions_ = signalBus_->Subscribe<Orvane::Wallet::TransactionCompleted>([self] {
        if (auto* b = self.Get(); b && b->Item() && b->CanBuy(*b->Item())) b->UpdateState(true);
    });
}

void MoneyBuyButton::OnDestroy() {
    BuyButton::OnDestroy();
    transactions_.Reset();
}

bool MoneyBuyButton::CanBuy(const IShopItem& item) const {
    return !item.IsBought() && shop_->GetBuyerFor<MoneyItemBuyer>(item.Id()) != nullptr;
}

void MoneyBuyButton::UpdateState(bool available) {
    BuyButton::UpdateState(available);
    if (!item_) return;
    // The price is written whether or not the button is usable, so it can be read on a disabled
    // button too.
    const double price = itemPriceProvider_->GetPrice(*item_).Amount.value;
    if (auto* text = label.Get()) text->SetText(FormatOne(currenciesViewSettings_->coinText, WholeNumber(price)));
}

// --- AdButton

void AdButton::Construct(std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser) {
    advertiser_ = std::move(advertiser);
}

void AdButton::Start() {
    Engine::ObjectRef<AdButton> self(this);
    availability_ = advertiser_->RewardedAdAvailabilityChanged().Subscribe([self](bool available) {
        if (auto* b = self.Get()) b->RewardedAdAvailabilityChanged(available);
    });
    RewardedAdAvailabilityChanged(advertiser_->HasRewardedVideos());
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([self] {
        if (auto* ad = self.Get()) ad->OnClick();
    });
    if (auto* text = noConnection.Get()) text->gameObject().SetActive(false);
}

void AdButton::RewardedAdAvailabilityChanged(bool available) {
    // A ready ad is not enough: the placement must also be below its cap. Available but capped
    // gives false, which disables the button.
    const bool usable = available && advertiser_->HasRewardedVideoAndNotCapped(placement);
    if (auto* b = button.Get()) b->SetInteractable(usable);
    if (auto* text = noConnection.Get()) text->gameObject().SetActive(!usable);
    PaintIcons(additionalIcons, usable);
}

void AdButton::OnClick() {
    // showing_ belongs to this one button and drops clicks while its ad is running.
    if (showing_) return;
    ShowAd(Engine::ObjectRef<AdButton>(this), advertiser_, placement).Forget();
}

Engine::Task<void> AdButton::ShowAd(Engine::ObjectRef<AdButton> self,
                                    std::shared_ptr<Orvane::Advertising::IAdvertiser> advertiser,
                                    std::string placement) {
    self->showing_ = true;
    self->OnAdStarted.Raise();
    // A handler of OnAdStarted may destroy the button, so this is checked before any ad is shown.
    if (!self) co_return;
    // The advertiser and the placement are the coroutine's own copies and stay valid if the button
    // goes while the ad is on screen.
    const AdWatchResult result = co_await advertiser->ShowRewardedAd(placement);
    AdButton* button = self.Get();
    // With the button gone there is nobody to raise a result on, so the task ends as cancelled.
    if (!button) throw Engine::OperationCanceled();
    // Cleared before the events, so their handlers already find the button ready for another ad.
    button->showing_ = false;
    // A clicked ad counts as a watched one, so CoinButton pays for both. Results other than these
    // and Closed are reported as failed.
    if (result == AdWatchResult::Watched || result == AdWatchResult::Clicked)
        button->OnAdWatched.Raise();
    else if (result == AdWatchResult::Closed)
        button->OnAdClosed.Raise();
    else
        button->OnAdFailed.Raise();
}

// --- CoinButton

void CoinButton::Construct(std::shared_ptr<Orvane::Wallet::IWallet> wallet, std::shared_ptr<ShopsConfigs> shopsConfigs,
                           std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IShop> shop,
                           std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler) {
    wallet_ = std::move(wallet);
    shopsConfigs_ = std::move(shopsConfigs);
    signalBus_ = std::move(signalBus);
    shop_ = std::move(shop);
    saveScheduler_ = std::move(saveScheduler);
}

int CoinButton::Amount() const { return shopsConfigs_->shopConfig.coinsPerAd; }

void CoinButton::Awake() {
    Hide();
    // The label's own text serves as the format and is overwritten, so this works once: "+{0}"
    // with 20 coins becomes "+20", and a second pass would find no placeholder.
    if (auto* text = label.Get()) text->SetText(FormatOne(text->text(), std::to_string(Amount())));
    Engine::ObjectRef<CoinButton> self(this);
    if (auto* ad = adButton.Get()) watched_ = ad->OnAdWatched.Subscribe([self] {
        if (auto* b = self.Get()) b->Grant();
    });
    selected_ = signalBus_->Subscribe<ShopItemSelected>([self](const ShopItemSelected& s) {
        if (auto* b = self.Get()) b->OnSelected(s.Id);
    });
}

void CoinButton::OnDestroy() {
    selected_.Reset();
    watched_.Reset();
}

void CoinButton::OnSelected(const std::string& id) {
    const auto item = shop_->GetItem<IShopItem>(id);
    // Offered for an unowned, unlockable item that has a money buyer. The wallet is not asked, so
    // the button also shows when the player already has enough coins.
    const bool offer = item && shop_->GetBuyerFor<MoneyItemBuyer>(id) && !item->IsBought() && item->CanUnlock();
    if (offer)
        Show();
    else
        Hide();
}

void CoinButton::Grant() {
    // Coins are added before the save is scheduled, so that the save includes them.
    wallet_->Add(Orvane::Currencies::Money(Orvane::Currencies::Currencies::Coin, Amount()), Reason);
    saveScheduler_->ScheduleSave();
}

void CoinButton::Show() { gameObject().SetActive(true); }
void CoinButton::Hide() { gameObject().SetActive(false); }

// --- UseItemButton

void UseItemButton::Construct(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IShop> shop) {
    signalBus_ = std::move(signalBus);
    shop_ = std::move(shop);
}

void UseItemButton::Awake() {
    Hide();
    Engine::ObjectRef<UseItemButton> self(this);
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([self] {
        if (auto* use = self.Get()) use->Use();
    });
    selected_ = signalBus_->Subscribe<ShopItemSelected>([self](const ShopItemSelected& s) {
        auto* b = self.Get();
        if (!b) return;
        b->item_ = b->shop_->GetItem<IShopItem>(s.Id);
        // Shown only for an owned item that is not the current choice. Buy buttons need an unowned
        // item, so the two kinds are not offered for the same one.
        if (b->item_ && b->item_->IsBought() && !b->item_->IsCurrentChosen())
            b->Show();
        else
            b->Hide();
    });
}

void UseItemButton::OnDestroy() {
    selected_.Reset();
    click_.Reset();
}

void UseItemButton::Use() {
    if (!item_) return;
    // Choosing can set off code that destroys this button, so the reference is taken before Choose
    // and tested before Hide touches the object.
    Engine::ObjectRef<UseItemButton> self(this);
    item_->Choose();
    if (self) Hide();
}

void UseItemButton::Show() { gameObject().SetActive(true); }
void UseItemButton::Hide() { gameObject().SetActive(false); }

}  // namespace Veltro::Granulo

namespace Veltro::Granulo {

// Each class passes itself on under its concrete type, which a shared base version could not do.
void AdsBuyButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void MoneyBuyButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void AdButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void CoinButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void UseItemButton::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

}  // namespace Veltro::Granulo
