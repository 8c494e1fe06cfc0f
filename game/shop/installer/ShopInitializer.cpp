/*
 * Fills the shop at startup from the configuration. It walks the groups in configured order, has
 * the factory create the items of each and registers them one by one with a buyer chosen by price
 * kind. The two buyers are shared by the items, so a buyer must keep any per-item state by id.
 */
#include "game/shop/installer/ShopInitializer.h"

#include "game/shop/buyers/AdsItemBuyer.h"
#include "game/shop/buyers/MoneyItemBuyer.h"
#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/model/IShop.h"
#include "game/shop/model/ItemPriceProviders.h"
#include "game/shop/skins/ItemFactory.h"

namespace Veltro::Granulo {

ShopInitializer::ShopInitializer(std::shared_ptr<const ShopsConfigs> shopsConfigs,
                                 std::shared_ptr<IItemFactory> itemFactory,
                                 std::shared_ptr<MoneyItemBuyer> moneyItemBuyer,
                                 std::shared_ptr<AdsItemBuyer> adsItemBuyer,
                                 std::shared_ptr<IItemAdsProvider> itemAdsProvider,
                                 std::shared_ptr<IItemPriceProvider> itemPriceProvider, std::shared_ptr<IShop> shop)
    : shopsConfigs_(std::move(shopsConfigs)),
      itemFactory_(std::move(itemFactory)),
      moneyItemBuyer_(std::move(moneyItemBuyer)),
      adsItemBuyer_(std::move(adsItemBuyer)),
      itemAdsProvider_(std::move(itemAdsProvider)),
      itemPriceProvider_(std::move(itemPriceProvider)),
      shop_(std::move(shop)) {}

void ShopInitializer::PrepareShop() {
    for (const auto& group : shopsConfigs_->shopConfig.groups) {
        for (auto& item : itemFactory_->GetItemsFor(group)) {
            int ads = 0;
            Orvane::Currencies::Money price;
            std::shared_ptr<IItemBuyer> buyer;
            // The ad price is tested first: an item with both 3 ads and a price of 100 is sold for
            // ads only. With neither, buyer stays null and the item is registered as one that
            // cannot be bought.
            if (itemAdsProvider_->TryGetAds(*item, ads))
                buyer = adsItemBuyer_;
            else if (itemPriceProvider_->TryGetPrice(*item, price))
                buyer = moneyItemBuyer_;
            // The item is moved away here, so the price lookups above have to come first.
            shop_->RegisterItem(std::move(item), std::move(buyer));
        }
    }
}

}  // namespace Veltro::Granulo
