/*
 * Implements a shop item as a thin view of its provider: the item holds only its id, and asks the
 * provider for ownership, preview and equipped state on each call. Select and Choose change the
 * provider first and then fire their signal, so listeners read the new state.
 */
#include "game/shop/skins/SkinItems.h"

#include "game/shop/model/ShopSignals.h"
#include "game/shop/skins/SkinProviders.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {

template <class Provider, ShopGroup Group>
SkinItem<Provider, Group>::SkinItem(std::string id, std::shared_ptr<Provider> provider,
                                    std::shared_ptr<Engine::SignalBus> signalBus)
    : id_(std::move(id)), provider_(std::move(provider)), signalBus_(std::move(signalBus)) {}

template <class Provider, ShopGroup Group>
std::string SkinItem<Provider, Group>::Name() const {
    const std::string& path = PreviewModel();
    const auto slash = path.find_last_of('/');
    // "Shop/Sand/Gold" gives "Gold"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <class Provider, ShopGroup Group>
bool SkinItem<Provider, Group>::IsBought() const {
    return provider_->IsItemUnlocked(id_);
}

template <class Provider, ShopGroup Group>
bool SkinItem<Provider, Group>::IsSelected() const {
    return provider_->SelectedId() == id_;
}

template <class Provider, ShopGroup Group>
bool SkinItem<Provider, Group>::IsCurrentChosen() const {
    return provider_->CurrentId() == id_;
}

template <class Provider, ShopGroup Group>
const std::string& SkinItem<Provider, Group>::PreviewModel() const {
    return provider_->GetPreviewModel(id_);
}

template <class Provider, ShopGroup Group>
void SkinItem<Provider, Group>::GiveToPlayer() {
    // This also moves the provider's selection to the item, but no ShopItemSelected is fired for
    // it.
    provider_->UnlockItem(id_);
}

template <class Provider, ShopGroup Group>
void SkinItem<Provider, Group>::Select() {
    provider_->Select(id_);
    signalBus_->Fire(ShopItemSelected{id_});
}

template <class Provider, ShopGroup Group>
void SkinItem<Provider, Group>::Choose() {
    provider_->ChangeCurrent(id_);
    signalBus_->Fire(ShopItemChosen{id_});
}

// The template bodies are visible only in this file, so a new provider needs its own instantiation
// here or its item won't link.
template class SkinItem<SandSkinProvider, ShopGroup::Sand>;
template class SkinItem<FieldSkinProvider, ShopGroup::Field>;
template class SkinItem<BackSkinProvider, ShopGroup::Background>;

}  // namespace Veltro::Granulo
