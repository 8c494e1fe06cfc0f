#pragma once
#include <memory>

#include "framework/currencies/Money.h"
#include "platform/di/Container.h"

namespace Veltro::Granulo {

class IShopItem;
struct ShopsConfigs;

class IItemPriceProvider {
public:
    virtual ~IItemPriceProvider() = default;
    // A zero Money and false when the item has no price.
    virtual bool TryGetPrice(const IShopItem& item, Orvane::Currencies::Money& price) const = 0;
    // No price throws std::out_of_range.
    virtual Orvane::Currencies::Money GetPrice(const IShopItem& item) const = 0;
};

class IItemAdsProvider {
public:
    virtual ~IItemAdsProvider() = default;
    virtual bool TryGetAds(const IShopItem& item, int& ads) const = 0;
    // No ad price throws std::out_of_range.
    virtual int GetAds(const IShopItem& item) const = 0;
};

// Money prices from the shop configuration.
class ItemPriceProvider final : public IItemPriceProvider {
public:
    using Inject = Engine::Di::Deps<ShopsConfigs>;
    explicit ItemPriceProvider(std::shared_ptr<const ShopsConfigs> configs) : configs_(std::move(configs)) {}
    bool TryGetPrice(const IShopItem& item, Orvane::Currencies::Money& price) const override;
    Orvane::Currencies::Money GetPrice(const IShopItem& item) const override;

private:
    std::shared_ptr<const ShopsConfigs> configs_;
};

// Ad prices from the shop configuration.
class ItemAdsProvider final : public IItemAdsProvider {
public:
    using Inject = Engine::Di::Deps<ShopsConfigs>;
    explicit ItemAdsProvider(std::shared_ptr<const ShopsConfigs> configs) : configs_(std::move(configs)) {}
    bool TryGetAds(const IShopItem& item, int& ads) const override;
    int GetAds(const IShopItem& item) const override;

private:
    std::shared_ptr<const ShopsConfigs> configs_;
};

}  // namespace Veltro::Granulo
