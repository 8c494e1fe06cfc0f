/*
 * Finds an item's money or ad price by scanning the shop configuration's lists for its id. Both
 * providers offer two forms: the Try form returns false for a missing entry, the Get form throws.
 */
#include "game/shop/model/ItemPriceProviders.h"

#include <stdexcept>
#include <string>

#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/model/IShopItem.h"

namespace Veltro::Granulo {
namespace {

template <class Entry>
const Entry* FindFor(const std::vector<Entry>& entries, const std::string& id) {
    // The first entry with the id wins; a later duplicate is ignored.
    for (const auto& entry : entries)
        if (entry.itemId == id) return &entry;
    return nullptr;
}

}  // namespace

bool ItemPriceProvider::TryGetPrice(const IShopItem& item, Orvane::Currencies::Money& price) const {
    if (!FindFor(configs_->itemPriceConfig, item.Id())) {
        // Overwrites the caller's old value, so a failed lookup leaves no stale price behind.
        price = Orvane::Currencies::Money();
        return false;
    }
    price = GetPrice(item);
    return true;
}

Orvane::Currencies::Money ItemPriceProvider::GetPrice(const IShopItem& item) const {
    const auto* entry = FindFor(configs_->itemPriceConfig, item.Id());
    if (!entry) throw std::out_of_range("No price for item with id: " + item.Id());
    return Orvane::Currencies::Money(entry->currency, entry->price);
}

bool ItemAdsProvider::TryGetAds(const IShopItem& item, int& ads) const {
    const auto* entry = FindFor(configs_->itemAdsConfig, item.Id());
    // A configured count of 0 also gives 0, so only the return value tells the two cases apart.
    ads = entry ? entry->ads : 0;
    return entry != nullptr;
}

int ItemAdsProvider::GetAds(const IShopItem& item) const {
    const auto* entry = FindFor(configs_->itemAdsConfig, item.Id());
    if (!entry) throw std::out_of_range("No ad price for item with id: " + item.Id());
    return entry->ads;
}

}  // namespace Veltro::Granulo
