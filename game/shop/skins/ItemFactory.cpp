/*
 * Turns a shop group's id list into skin items. The constructor stores one maker per group, and
 * GetItemsFor picks the maker by the group and calls it for the ids in turn.
 */
#include "game/shop/skins/ItemFactory.h"

#include "game/shop/configs/ShopsConfigs.h"
#include "game/shop/skins/SkinItems.h"
#include "game/shop/skins/SkinProviders.h"

namespace Veltro::Granulo {

ItemFactory::ItemFactory(std::shared_ptr<SandSkinProvider> sand, std::shared_ptr<FieldSkinProvider> field,
                         std::shared_ptr<BackSkinProvider> back, std::shared_ptr<Engine::SignalBus> signalBus) {
    // The captured shared_ptr copies keep the provider and bus alive, and the items of a group
    // share that one provider.
    factoryMethods_[ShopGroup::Sand] = [sand, signalBus](const std::string& id) {
        return std::make_shared<SandSkinItem>(id, sand, signalBus);
    };
    factoryMethods_[ShopGroup::Field] = [field, signalBus](const std::string& id) {
        return std::make_shared<FieldSkinItem>(id, field, signalBus);
    };
    factoryMethods_[ShopGroup::Background] = [back, signalBus](const std::string& id) {
        return std::make_shared<BackSkinItem>(id, back, signalBus);
    };
}

std::vector<std::shared_ptr<IShopItem>> ItemFactory::GetItemsFor(const ShopGroupConfig& group) const {
    // A group without a maker throws std::out_of_range here, before any item is made.
    const auto& make = factoryMethods_.at(group.shopGroup);
    std::vector<std::shared_ptr<IShopItem>> items;
    items.reserve(group.items.size());
    for (const auto& id : group.items) items.push_back(make(id));
    return items;
}

}  // namespace Veltro::Granulo
