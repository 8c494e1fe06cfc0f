/*
 * Declares four factories that turn template paths, item ids and group configs into live parts of
 * the shop window. Each lists its dependencies in an Inject alias, in the same order as its
 * constructor's parameters, so the two must be changed together. The factories hold shared
 * settings and, where items matter, the shared shop, but no state about the parts they have
 * created. PriceLabelFactory is itself a dependency of ShopItemFactory.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/utils/ObjectFactory.h"
#include "platform/di/Container.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Veltro::Granulo {

class IShop;
class IShopItem;
class PriceLabel;
class GroupView;
class GroupTab;
class ShopItemView;
struct ShopGroupConfig;
struct ShopPrefabSettings;

// Price labels by the item's buyer: ads or money.
class PriceLabelFactory {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Container, ShopPrefabSettings, IShop>;
    PriceLabelFactory(Engine::Di::Container& container, std::shared_ptr<ShopPrefabSettings> prefabs,
                      std::shared_ptr<IShop> shop);

    // An item without a buyer throws std::runtime_error "No buyer for <id>".
    const std::string& GetLabelFor(const IShopItem& item) const;
    // Throws like GetLabelFor when the item has no buyer, and then no label is created. The item
    // must not be null, because it is dereferenced to choose the template.
    PriceLabel& Create(std::shared_ptr<IShopItem> item, Engine::Transform* parent = nullptr);

private:
    Orvane::Utils::DiFactory factory_;
    std::shared_ptr<ShopPrefabSettings> prefabs_;
    std::shared_ptr<IShop> shop_;
};

// Item cells with their price labels, and placeholder cells.
class ShopItemFactory {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Container, ShopPrefabSettings, IShop, PriceLabelFactory>;
    ShopItemFactory(Engine::Di::Container& container, std::shared_ptr<ShopPrefabSettings> prefabs,
                    std::shared_ptr<IShop> shop, std::shared_ptr<PriceLabelFactory> priceLabelFactory);

    // The id must be known to the shop, or std::out_of_range is thrown. The cell is initialised
    // and named "Item_" plus the id before it is returned.
    ShopItemView& Create(GroupView& groupView, const std::string& itemId, Engine::Transform* parent);
    // Returns a bare object without a ShopItemView, used to fill up a grid that has too few items.
    Engine::GameObject& CreateDummy(Engine::Transform* parent);

private:
    Orvane::Utils::DiFactory factory_;
    std::shared_ptr<ShopPrefabSettings> prefabs_;
    std::shared_ptr<IShop> shop_;
    std::shared_ptr<PriceLabelFactory> priceLabelFactory_;
};

// One grid per group.
class ShopGroupFactory {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Container, ShopPrefabSettings>;
    ShopGroupFactory(Engine::Di::Container& container, std::shared_ptr<ShopPrefabSettings> prefabs);

    // The grid is returned already filled, because Init creates its cells from the config.
    GroupView& Create(const ShopGroupConfig& config, Engine::Transform* parent);

private:
    Orvane::Utils::DiFactory factory_;
    std::shared_ptr<ShopPrefabSettings> prefabs_;
};

// Makes tabs and the placeholders that pad a short tab bar.
class ShopTabFactory {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Container, ShopPrefabSettings>;
    ShopTabFactory(Engine::Di::Container& container, std::shared_ptr<ShopPrefabSettings> prefabs);

    // The tab comes back without a grid or a window; the caller must still call GroupTab::Init on
    // it.
    GroupTab& Create(Engine::Transform* parent);
    Engine::GameObject& CreateDummy(Engine::Transform* parent);

private:
    Orvane::Utils::DiFactory factory_;
    std::shared_ptr<ShopPrefabSettings> prefabs_;
};

}  // namespace Veltro::Granulo
