/*
 * Declares the factory that makes shop items from a group's configuration. Callers see only
 * IShopItem, while the concrete item types stay in the source file. The makers sit in a map, so
 * the choice between groups is a lookup instead of a switch.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/shop/configs/ShopGroup.h"
#include "platform/di/Container.h"

namespace Engine {
class SignalBus;
}

namespace Veltro::Granulo {

class IShopItem;
struct ShopGroupConfig;
class SandSkinProvider;
class FieldSkinProvider;
class BackSkinProvider;

class IItemFactory {
public:
    virtual ~IItemFactory() = default;
    // One new item per id of the group, in order.
    virtual std::vector<std::shared_ptr<IShopItem>> GetItemsFor(const ShopGroupConfig& group) const = 0;
};

// Makes the skin item of each group over its provider.
class ItemFactory final : public IItemFactory {
public:
    using Inject = Engine::Di::Deps<SandSkinProvider, FieldSkinProvider, BackSkinProvider, Engine::SignalBus>;
    ItemFactory(std::shared_ptr<SandSkinProvider> sand, std::shared_ptr<FieldSkinProvider> field,
                std::shared_ptr<BackSkinProvider> back, std::shared_ptr<Engine::SignalBus> signalBus);

    std::vector<std::shared_ptr<IShopItem>> GetItemsFor(const ShopGroupConfig& group) const override;

private:
    // Filled in the constructor and only read afterwards. A new ShopGroup needs its own entry here
    // before GetItemsFor can serve it.
    std::map<ShopGroup, std::function<std::shared_ptr<IShopItem>(const std::string&)>> factoryMethods_;
};

}  // namespace Veltro::Granulo
