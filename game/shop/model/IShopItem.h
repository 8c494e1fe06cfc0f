#pragma once
#include <string>

#include "game/shop/configs/ShopGroup.h"

namespace Veltro::Granulo {

// One purchasable skin as the shop sees it.
class IShopItem {
public:
    virtual ~IShopItem() = default;
    virtual const std::string& Id() const = 0;
    virtual std::string Name() const = 0;
    virtual bool IsBought() const = 0;
    virtual bool CanUnlock() const = 0;
    // Previewed in the shop.
    virtual bool IsSelected() const = 0;
    // Equipped.
    virtual bool IsCurrentChosen() const = 0;
    virtual bool IsNew() const = 0;
    // The preview template's path.
    virtual const std::string& PreviewModel() const = 0;
    // Makes the item owned.
    virtual void GiveToPlayer() = 0;
    virtual void Select() = 0;
    virtual void Choose() = 0;
    virtual Granulo::ShopGroup ShopGroup() const = 0;
};

}  // namespace Veltro::Granulo
