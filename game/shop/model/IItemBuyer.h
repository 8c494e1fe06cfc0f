#pragma once
#include <memory>

#include "platform/tasks/Task.h"

namespace Veltro::Granulo {

class IShopItem;

// Knows how one kind of item is paid for.
class IItemBuyer {
public:
    virtual ~IItemBuyer() = default;
    virtual bool CanBuy(const IShopItem& item) const = 0;
    // True once the item is paid for.
    virtual Engine::Task<bool> TryBuy(std::shared_ptr<IShopItem> item) = 0;
};

}  // namespace Veltro::Granulo
