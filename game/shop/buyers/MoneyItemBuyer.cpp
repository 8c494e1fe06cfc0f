/*
 * Sells items for wallet money in a single step. CanBuy and TryBuy look the price up separately,
 * so a purchase does not depend on an earlier check. An item without a price is refused before the
 * wallet is asked.
 */
#include "game/shop/buyers/MoneyItemBuyer.h"

#include "framework/wallet/IWallet.h"
#include "game/shop/model/IShopItem.h"
#include "game/shop/model/ItemPriceProviders.h"

namespace Veltro::Granulo {

MoneyItemBuyer::MoneyItemBuyer(std::shared_ptr<IItemPriceProvider> itemPriceProvider,
                               std::shared_ptr<Orvane::Wallet::IWallet> wallet)
    : itemPriceProvider_(std::move(itemPriceProvider)), wallet_(std::move(wallet)) {}

bool MoneyItemBuyer::CanBuy(const IShopItem& item) const {
    Orvane::Currencies::Money price;
    return itemPriceProvider_->TryGetPrice(item, price) && wallet_->CanSpend(price);
}

Engine::Task<bool> MoneyItemBuyer::TryBuy(std::shared_ptr<IShopItem> item) {
    Orvane::Currencies::Money price;
    if (!item || !itemPriceProvider_->TryGetPrice(*item, price)) return Engine::FromResult(false);
    // The spend is attempted only when the balance covers the price, and its own result decides
    // the purchase.
    return Engine::FromResult(wallet_->CanSpend(price) && wallet_->TrySpend(price, Reason));
}

}  // namespace Veltro::Granulo
