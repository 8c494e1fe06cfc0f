#pragma once
#include <string>
#include <vector>

#include "game/shop/configs/ShopGroup.h"

namespace Veltro::Granulo {

struct ShopGroupConfig {
    ShopGroup shopGroup = ShopGroup::Sand;
    std::vector<std::string> items;  // in display order
    std::string defaultItem;         // owned and equipped on a first run
    template <class V>
    void Visit(V& v) {
        v("shopGroup", shopGroup);
        v("items", items);
        v("defaultItem", defaultItem);
    }
};

struct ShopConfig {
    int coinsPerAd = 0;
    std::vector<ShopGroupConfig> groups;  // in display order

    // The first configuration of the group; a group without one throws std::out_of_range.
    const ShopGroupConfig& GetBy(ShopGroup group) const;

    template <class V>
    void Visit(V& v) {
        v("coinsPerAd", coinsPerAd);
        v("groups", groups);
    }
};

struct ItemPriceConfig {
    std::string itemId;
    int price = 0;
    std::string currency;
    template <class V>
    void Visit(V& v) {
        v("itemId", itemId);
        v("price", price);
        v("currency", currency);
    }
};

struct ItemAdsConfig {
    std::string itemId;
    int ads = 0;
    template <class V>
    void Visit(V& v) {
        v("itemId", itemId);
        v("ads", ads);
    }
};

// The shop's groups, money prices and ad prices.
struct ShopsConfigs {
    static constexpr const char* TypeName = "ShopsConfigs";

    ShopConfig shopConfig;
    std::vector<ItemPriceConfig> itemPriceConfig;
    std::vector<ItemAdsConfig> itemAdsConfig;

    template <class V>
    void Visit(V& v) {
        v("shopConfig", shopConfig);
        v("itemPriceConfig", itemPriceConfig);
        v("itemAdsConfig", itemAdsConfig);
    }
};

}  // namespace Veltro::Granulo
