#pragma once
#include <memory>

#include "game/shop/model/IItemBuyer.h"
#include "platform/di/Container.h"

namespace Orvane::Wallet {
class IWallet;
}

namespace Veltro::Granulo {

class IItemPriceProvider;

// Pays for an item with wallet money.
class MoneyItemBuyer final : public IItemBuyer {
public:
    static constexpr const char* Reason = "Shop";

    using Inject = Engine::Di::Deps<IItemPriceProvider, Orvane::Wallet::IWallet>;
    MoneyItemBuyer(std::shared_ptr<IItemPriceProvider> itemPriceProvider,
                   std::shared_ptr<Orvane::Wallet::IWallet> wallet);

    bool CanBuy(const IShopItem& item) const override;
    // Completes at once; true only when the wallet took the price.
    Engine::Task<bool> TryBuy(std::shared_ptr<IShopItem> item) override;

private:
    std::shared_ptr<IItemPriceProvider> itemPriceProvider_;
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
};

}  // namespace Veltro::Granulo
