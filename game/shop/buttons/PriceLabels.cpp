/*
 * Keeps the price labels of shop items in step with the item they show. Construct stores the
 * services, Awake subscribes to the purchase signals, and Init sets the item and draws it. After
 * that, a bought or failed signal with the item's id redraws the label through the virtual
 * UpdateView. The bus has to be set before Awake, or the label gets no signal updates.
 */
#include "game/shop/buttons/PriceLabels.h"

#include "game/shop/buttons/CurrenciesViewSettings.h"
#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/model/IShopItem.h"
#include "game/shop/model/ItemPriceProviders.h"
#include "game/shop/model/ShopSignals.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

void PriceLabel::Init(std::shared_ptr<IShopItem> item) {
    item_ = std::move(item);
    UpdateView();
}

void PriceLabel::UpdateView() {
    // Without an item the holder is hidden, just as for a bought one.
    if (auto* h = holder.Get()) h->SetActive(item_ && !item_->IsBought());
}

void PriceLabel::Awake() {
    if (!signalBus_) return;
    // The callbacks hold an ObjectRef instead of this, so a signal that comes after the label is
    // gone finds null and does nothing.
    Engine::ObjectRef<PriceLabel> self(this);
    bought_ = signalBus_->Subscribe<ShopItemBought>([self](const ShopItemBought& s) {
        if (auto* label = self.Get()) label->OnItemSignal(s.Id);
    });
    // Failed attempts redraw too, so AdsPriceLabel rereads the watch count even when the item was
    // not obtained.
    failed_ = signalBus_->Subscribe<ShopItemFailedToBuy>([self](const ShopItemFailedToBuy& s) {
        if (auto* label = self.Get()) label->OnItemSignal(s.Id);
    });
}

void PriceLabel::OnDestroy() {
    bought_.Reset();
    failed_.Reset();
}

void PriceLabel::OnItemSignal(const std::string& id) {
    if (item_ && item_->Id() == id) UpdateView();
}

void AdsPriceLabel::Construct(std::shared_ptr<Engine::SignalBus> signalBus,
                              std::shared_ptr<IAdsWatchedProvider> adsWatchedProvider,
                              std::shared_ptr<IItemAdsProvider> itemAdsProvider,
                              std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings) {
    SetSignalBus(std::move(signalBus));
    adsWatchedProvider_ = std::move(adsWatchedProvider);
    itemAdsProvider_ = std::move(itemAdsProvider);
    currenciesViewSettings_ = std::move(currenciesViewSettings);
}

void AdsPriceLabel::UpdateView() {
    // The base call comes first because it also handles a missing item, for which the text below
    // is left as it was.
    PriceLabel::UpdateView();
    if (!item_) return;
    // With 3 ads required and 1 watched, the label shows 2.
    const int left = itemAdsProvider_->GetAds(*item_) - adsWatchedProvider_->GetAdsWatchCount(*item_);
    if (auto* text = label.Get()) text->SetText(FormatOne(currenciesViewSettings_->adText, std::to_string(left)));
}

void MoneyPriceLabel::Construct(std::shared_ptr<Engine::SignalBus> signalBus,
                                std::shared_ptr<IItemPriceProvider> itemPriceProvider,
                                std::shared_ptr<CurrenciesViewSettings> currenciesViewSettings) {
    SetSignalBus(std::move(signalBus));
    itemPriceProvider_ = std::move(itemPriceProvider);
    currenciesViewSettings_ = std::move(currenciesViewSettings);
}

void MoneyPriceLabel::UpdateView() {
    PriceLabel::UpdateView();
    if (!item_) return;
    const double price = itemPriceProvider_->GetPrice(*item_).Amount.value;
    if (auto* text = label.Get()) text->SetText(FormatOne(currenciesViewSettings_->coinText, WholeNumber(price)));
}

}  // namespace Veltro::Granulo

namespace Veltro::Granulo {

// Defined in each class so that *this has the concrete label type when it reaches the container.
void AdsPriceLabel::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void MoneyPriceLabel::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

}  // namespace Veltro::Granulo
