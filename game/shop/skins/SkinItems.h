#pragma once
#include <memory>
#include <string>

#include "game/shop/model/IShopItem.h"

namespace Engine {
class SignalBus;
}

namespace Veltro::Granulo {

class SandSkinProvider;
class FieldSkinProvider;
class BackSkinProvider;

// One skin of a provider as a shop item.
template <class Provider, ShopGroup Group>
class SkinItem : public IShopItem {
public:
    SkinItem(std::string id, std::shared_ptr<Provider> provider, std::shared_ptr<Engine::SignalBus> signalBus);

    const std::string& Id() const override { return id_; }
    // The preview template's name.
    std::string Name() const override;
    bool IsBought() const override;
    bool CanUnlock() const override { return true; }
    bool IsSelected() const override;
    bool IsCurrentChosen() const override;
    bool IsNew() const override { return false; }
    const std::string& PreviewModel() const override;
    // Owned and previewed, not equipped.
    void GiveToPlayer() override;
    void Select() override;
    // Equips the skin when owned; ShopItemChosen fires in every case.
    void Choose() override;
    Granulo::ShopGroup ShopGroup() const override { return Group; }

private:
    std::string id_;
    std::shared_ptr<Provider> provider_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

class SandSkinItem final : public SkinItem<SandSkinProvider, ShopGroup::Sand> {
public:
    using SkinItem::SkinItem;
};

class FieldSkinItem final : public SkinItem<FieldSkinProvider, ShopGroup::Field> {
public:
    using SkinItem::SkinItem;
};

class BackSkinItem final : public SkinItem<BackSkinProvider, ShopGroup::Background> {
public:
    using SkinItem::SkinItem;
};

}  // namespace Veltro::Granulo
