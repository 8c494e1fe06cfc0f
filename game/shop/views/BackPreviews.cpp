/*
 * Colours gradients from background skins: a shop panel that follows the selection and a gradient
 * for a single item cell. The panel listens to the selection signal, which also decides whether it
 * is visible, and to the provider's change event, which only repaints. A cell subscribes to
 * nothing; Setup and Start drive it, and whichever runs last applies the item.
 */
#include "game/shop/views/BackPreviews.h"

#include "game/shop/model/IShop.h"
#include "game/shop/model/ShopSignals.h"
#include "game/shop/skins/SkinProviders.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ParticleRenderer.h"

namespace Veltro::Granulo {
namespace {

// Searches the owner's object only while the reference is empty and stores the result in it, so
// later calls skip the search. Null when there is no gradient, which Paint accepts.
Engine::Ui::UiGradient* GradientOf(Engine::ObjectRef<Engine::Ui::UiGradient>& gradient, const Engine::Component& owner) {
    if (!gradient) {
        if (auto* own = owner.GetComponent<Engine::Ui::UiGradient>()) gradient = own;
    }
    return gradient.Get();
}

void Paint(Engine::Ui::UiGradient* gradient, const BackSkin& skin) {
    if (!gradient) return;
    gradient->SetColor1(skin.colorBack1);
    gradient->SetColor2(skin.colorBack2);
}

}  // namespace

void ShopBackPreview::Construct(std::shared_ptr<BackSkinProvider> backSkinProvider, std::shared_ptr<IShop> shop,
                                std::shared_ptr<Engine::SignalBus> signalBus) {
    backSkinProvider_ = std::move(backSkinProvider);
    shop_ = std::move(shop);
    signalBus_ = std::move(signalBus);
}

void ShopBackPreview::Awake() {
    Engine::ObjectRef<ShopBackPreview> self(this);
    selected_ = signalBus_->Subscribe<ShopItemSelected>([self](const ShopItemSelected& s) {
        if (auto* preview = self.Get()) preview->OnSelected(s.Id);
    });
    changed_ = backSkinProvider_->CurrentItemWasChanged().Subscribe([self] {
        if (auto* preview = self.Get()) preview->UpdateState();
    });
}

void ShopBackPreview::OnDestroy() {
    selected_.Reset();
    changed_.Reset();
}

// A null item counts as one of another group, so the panel hides.
void ShopBackPreview::OnSelected(const std::string& id) {
    item_ = shop_->GetItem<IShopItem>(id);
    if (item_ && item_->ShopGroup() == ShopGroup::Background) {
        Show();
        UpdateState();
    } else {
        Hide();
    }
}

void ShopBackPreview::UpdateState() { Paint(GradientOf(gradient, *this), PreviewedItem<BackSkin>(*backSkinProvider_)); }

void ShopBackPreview::Show() { gameObject().SetActive(true); }
void ShopBackPreview::Hide() { gameObject().SetActive(false); }

void ShopItemBackPreview::Construct(std::shared_ptr<BackSkinProvider> backSkinProvider) {
    backSkinProvider_ = std::move(backSkinProvider);
}

void ShopItemBackPreview::Setup(std::shared_ptr<IShopItem> item) {
    item_ = std::move(item);
    // Before Start the item is only stored, and Start applies it.
    if (started_) Apply();
}

void ShopItemBackPreview::Start() {
    started_ = true;
    Apply();
}

void ShopItemBackPreview::Apply() {
    if (!item_ || item_->ShopGroup() != ShopGroup::Background) {
        Hide();
        return;
    }
    Show();
    UpdateState();
}

void ShopItemBackPreview::UpdateState() {
    if (!item_ || !backSkinProvider_) return;
    BackSkin skin;
    // An id the provider doesn't know leaves the gradient's colours as they were.
    if (backSkinProvider_->TryGetItem(item_->Id(), skin)) Paint(GradientOf(gradient, *this), skin);
}

void ShopItemBackPreview::Show() {
    // Switches the gradient component, not the game object, so the cell's other parts are
    // untouched.
    if (auto* g = GradientOf(gradient, *this)) g->SetEnabled(true);
}

void ShopItemBackPreview::Hide() {
    if (auto* g = GradientOf(gradient, *this)) g->SetEnabled(false);
}

}  // namespace Veltro::Granulo
