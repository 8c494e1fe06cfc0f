/*
 * Declares the shop over three collections tied together by item id: the items in registration
 * order, their buyers and the purchases in progress. TryBuy checks them before it hands over to
 * the private coroutine.
 */
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/shop/model/IShop.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"

namespace Engine {
class SignalBus;
}

namespace Veltro::Granulo {

class Shop final : public IShop, public Engine::Object {
public:
    using Inject = Engine::Di::Deps<Engine::SignalBus>;
    explicit Shop(std::shared_ptr<Engine::SignalBus> signalBus);

    void RegisterItem(std::shared_ptr<IShopItem> item, std::shared_ptr<IItemBuyer> buyer) override;
    std::shared_ptr<IShopItem> FindItem(const std::string& id) const override;
    std::shared_ptr<IItemBuyer> FindBuyer(const std::string& id) const override;
    bool CanBuy(const IShopItem* item) const override;
    // A second purchase of an item whose purchase still runs is refused.
    Engine::Task<bool> TryBuy(std::string id) override;
    bool HasItemWithId(const std::string& id) const override;
    bool HasAnyItemToBuy() const override;
    bool HasAnyNew() const override;

    // RegisterItem may reallocate the vector, so don't register items while iterating over it.
    const std::vector<std::shared_ptr<IShopItem>>& Items() const { return items_; }

private:
    // Takes both pointers by value, so the item and its buyer stay alive across the await.
    Engine::Task<bool> Buy(std::shared_ptr<IShopItem> item, std::shared_ptr<IItemBuyer> buyer);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::vector<std::shared_ptr<IShopItem>> items_;
    std::map<std::string, std::shared_ptr<IItemBuyer>> buyers_;
    // Holds an id from the start of Buy until its payment returns or throws.
    std::set<std::string> buying_;
};

}  // namespace Veltro::Granulo
