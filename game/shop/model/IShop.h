#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "game/shop/model/IItemBuyer.h"
#include "game/shop/model/IShopItem.h"
#include "platform/tasks/Task.h"

namespace Veltro::Granulo {

// The registry of purchasable items and their buyers.
class IShop {
public:
    virtual ~IShop() = default;

    // A null buyer registers an item that can never be bought.
    virtual void RegisterItem(std::shared_ptr<IShopItem> item, std::shared_ptr<IItemBuyer> buyer) = 0;
    // The first item with the id, null (with a warning) when none.
    virtual std::shared_ptr<IShopItem> FindItem(const std::string& id) const = 0;
    virtual std::shared_ptr<IItemBuyer> FindBuyer(const std::string& id) const = 0;
    virtual bool CanBuy(const IShopItem* item) const = 0;
    // Announces the outcome with ShopItemBought or ShopItemFailedToBuy.
    virtual Engine::Task<bool> TryBuy(std::string id) = 0;
    virtual bool HasItemWithId(const std::string& id) const = 0;
    virtual bool HasAnyItemToBuy() const = 0;
    virtual bool HasAnyNew() const = 0;

    // The item as T; an item of another type throws std::bad_cast.
    template <class T>
    std::shared_ptr<T> GetItem(const std::string& id) const {
        auto item = FindItem(id);
        if (!item) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(item);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    // The buyer registered under the id when it is a T, else null.
    template <class T>
    std::shared_ptr<T> GetBuyerFor(const std::string& id) const {
        return std::dynamic_pointer_cast<T>(FindBuyer(id));
    }
};

}  // namespace Veltro::Granulo
