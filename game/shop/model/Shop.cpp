/*
 * Keeps the registered items with their buyers and runs purchases. TryBuy turns away ids that are
 * unknown, owned, without a buyer or already being bought; Buy then awaits the payment, gives the
 * item and fires a signal with the outcome.
 */
#include "game/shop/model/Shop.h"

#include <algorithm>

#include "game/shop/model/ShopSignals.h"
#include "platform/core/Log.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {

Shop::Shop(std::shared_ptr<Engine::SignalBus> signalBus) : signalBus_(std::move(signalBus)) {}

void Shop::RegisterItem(std::shared_ptr<IShopItem> item, std::shared_ptr<IItemBuyer> buyer) {
    // Must come before the push_back, which moves the item away and leaves the pointer null.
    // Registering an id again replaces its buyer but adds a second item, and FindItem keeps
    // returning the first.
    buyers_[item->Id()] = std::move(buyer);
    items_.push_back(std::move(item));
}

std::shared_ptr<IShopItem> Shop::FindItem(const std::string& id) const {
    for (const auto& item : items_)
        if (item->Id() == id) return item;
    Engine::Log::Warning("Try get unregistered item with id: " + id);
    return nullptr;
}

std::shared_ptr<IItemBuyer> Shop::FindBuyer(const std::string& id) const {
    const auto it = buyers_.find(id);
    return it == buyers_.end() ? nullptr : it->second;
}

bool Shop::CanBuy(const IShopItem* item) const {
    if (!item || item->IsBought()) return false;
    const auto buyer = FindBuyer(item->Id());
    return buyer && buyer->CanBuy(*item);
}

Engine::Task<bool> Shop::TryBuy(std::string id) {
    auto item = FindItem(id);
    if (!item) {
        Engine::Log::Warning("Try buy unregistered item with id: " + id);
        return Engine::FromResult(false);
    }
    if (item->IsBought()) {
        Engine::Log::Warning("Try buy expired item with id: " + id);
        return Engine::FromResult(false);
    }
    auto buyer = FindBuyer(id);
    if (!buyer) return Engine::FromResult(false);
    if (buying_.contains(id)) {
        Engine::Log::Warning("Try buy item already being bought with id: " + id);
        return Engine::FromResult(false);
    }
    return Buy(std::move(item), std::move(buyer));
}

Engine::Task<bool> Shop::Buy(std::shared_ptr<IShopItem> item, std::shared_ptr<IItemBuyer> buyer) {
    // Held by the coroutine itself, so it can still be read after the await when the shop is gone.
    const auto life = Life();
    const std::string id = item->Id();
    buying_.insert(id);
    bool paid = false;
    try {
        paid = co_await buyer->TryBuy(item);
    } catch (...) {
        // The id has to leave the set on an exception too, or later purchases of it would be
        // refused.
        if (life->alive) buying_.erase(id);
        throw;
    }
    // From here on members are used, which needs a living shop.
    if (!life->alive) throw Engine::OperationCanceled();
    // Released before the signals, so code reacting to them can start a new purchase of this id.
    buying_.erase(id);
    if (paid) {
        // Given before the signal, so listeners find the item already owned.
        item->GiveToPlayer();
        signalBus_->Fire(ShopItemBought{id});
    } else {
        signalBus_->Fire(ShopItemFailedToBuy{id});
    }
    co_return paid;
}

bool Shop::HasItemWithId(const std::string& id) const {
    return std::any_of(items_.begin(), items_.end(), [&](const auto& item) { return item->Id() == id; });
}

bool Shop::HasAnyItemToBuy() const {
    return std::any_of(items_.begin(), items_.end(), [&](const auto& item) { return CanBuy(item.get()); });
}

bool Shop::HasAnyNew() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item->IsNew(); });
}

}  // namespace Veltro::Granulo
