/*
 * Applies field skins to a frame of two gradients and a glow image. FieldFrameLook does the
 * painting for two components that differ in where the skin comes from: one paints the provider's
 * current item and repaints on its change event, the other paints the previewed item whenever a
 * field item is selected in the shop. Both subscribe in Awake, so Construct has to run before it.
 */
#include "game/shop/views/FieldSkinViews.h"

#include <stdexcept>

#include "game/shop/model/IShop.h"
#include "game/shop/model/ShopSignals.h"
#include "game/shop/skins/SkinProviders.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"

namespace Veltro::Granulo {
// Each part is checked on its own, so a frame with only some of them set still takes the colours
// for those.
void FieldFrameLook::Paint(const FieldSkin& skin) const {
    if (auto* g = rim.Get()) {
        g->SetColor1(skin.rimColor1);
        g->SetColor2(skin.rimColor2);
    }
    if (auto* g = well.Get()) {
        g->SetColor1(skin.wellColor1);
        g->SetColor2(skin.wellColor2);
    }
    if (auto* image = glow.Get()) image->SetColor(skin.glowColor);
}

// --- FieldSkinView

void FieldSkinView::Construct(std::shared_ptr<FieldSkinProvider> fieldSkinProvider) {
    fieldSkinProvider_ = std::move(fieldSkinProvider);
}

void FieldSkinView::Awake() {
    // Without a provider the view stays idle: it neither subscribes nor paints.
    if (!fieldSkinProvider_) return;
    changed_ = fieldSkinProvider_->CurrentItemWasChanged().Subscribe([self = Engine::ObjectRef<FieldSkinView>(this)] {
        if (auto* view = self.Get()) view->UpdateState();
    });
    // Paints the current skin at once instead of waiting for the next change.
    UpdateState();
}

void FieldSkinView::UpdateState() {
    if (fieldSkinProvider_) look.Paint(fieldSkinProvider_->CurrentItem());
}

// --- ShopFieldSkinPreview

void ShopFieldSkinPreview::Construct(std::shared_ptr<FieldSkinProvider> fieldSkinProvider, std::shared_ptr<IShop> shop,
                                     std::shared_ptr<Engine::SignalBus> signalBus) {
    fieldSkinProvider_ = std::move(fieldSkinProvider);
    shop_ = std::move(shop);
    signalBus_ = std::move(signalBus);
}

void ShopFieldSkinPreview::Awake() {
    selected_ = signalBus_->Subscribe<ShopItemSelected>([self = Engine::ObjectRef<ShopFieldSkinPreview>(this)](
                                                            const ShopItemSelected& s) {
        if (auto* preview = self.Get()) preview->OnSelected(s.Id);
    });
}

void ShopFieldSkinPreview::OnSelected(const std::string& id) {
    // The item is needed only for its group; the colours come from the provider in UpdateState.
    auto item = shop_->GetItem<IShopItem>(id);
    if (item && item->ShopGroup() == ShopGroup::Field) {
        Show();
        UpdateState();
    } else {
        Hide();
    }
}

void ShopFieldSkinPreview::UpdateState() { look.Paint(PreviewedItem<FieldSkin>(*fieldSkinProvider_)); }

void ShopFieldSkinPreview::Show() { gameObject().SetActive(true); }
void ShopFieldSkinPreview::Hide() { gameObject().SetActive(false); }

void FieldSkinView::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }
void ShopFieldSkinPreview::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

}  // namespace Veltro::Granulo
