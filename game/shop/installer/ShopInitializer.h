/*
 * Declares the startup step that connects configured items to the shop. The container supplies the
 * dependencies and calls Initialize, which hands over to PrepareShop. The price providers serve
 * only to choose a buyer; the payment itself happens later, through the shop.
 */
#pragma once
#include <memory>

#include "platform/di/Container.h"
#include "platform/di/Kernel.h"

namespace Veltro::Granulo {

struct ShopsConfigs;
class IItemFactory;
class MoneyItemBuyer;
class AdsItemBuyer;
class IItemAdsProvider;
class IItemPriceProvider;
class IShop;

// Registers every configured item with its buyer: ads when it has an ad price,
// else money when it has a price, else none.
class ShopInitializer final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<ShopsConfigs, IItemFactory, MoneyItemBuyer, AdsItemBuyer, IItemAdsProvider,
                                    IItemPriceProvider, IShop>;
    // The parameters follow the order of the Inject list above; change both together.
    ShopInitializer(std::shared_ptr<const ShopsConfigs> shopsConfigs, std::shared_ptr<IItemFactory> itemFactory,
                    std::shared_ptr<MoneyItemBuyer> moneyItemBuyer, std::shared_ptr<AdsItemBuyer> adsItemBuyer,
                    std::shared_ptr<IItemAdsProvider> itemAdsProvider,
                    std::shared_ptr<IItemPriceProvider> itemPriceProvider, std::shared_ptr<IShop> shop);

    void Initialize() override { PrepareShop(); }
    // Keeps no record of earlier runs, so another call would register the whole configuration
    // again.
    void PrepareShop();

private:
    std::shared_ptr<const ShopsConfigs> shopsConfigs_;
    std::shared_ptr<IItemFactory> itemFactory_;
    // Held as concrete types, because IItemBuyer alone would not tell the two buyers apart.
    std::shared_ptr<MoneyItemBuyer> moneyItemBuyer_;
    std::shared_ptr<AdsItemBuyer> adsItemBuyer_;
    std::shared_ptr<IItemAdsProvider> itemAdsProvider_;
    std::shared_ptr<IItemPriceProvider> itemPriceProvider_;
    std::shared_ptr<IShop> shop_;
};

}  // namespace Veltro::Granulo
