/*
 * Assembles the field's effects from the given parts and forwards level hooks to the bounce and
 * the trails. The colliders need no hook here, being attached to the player loop on construction.
 */
#include "game/field/effects/FieldEffects.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace Veltro::Granulo {

namespace {
Engine::Task<void> Done() { co_return; }

class NoItems final : public IFieldItemsProvider {
public:
    IFieldItems* Items() const override { return nullptr; }
};

std::shared_ptr<const IFieldItemsProvider> OrNoItems(std::shared_ptr<const IFieldItemsProvider> items) {
    if (items) return items;
    return std::make_shared<NoItems>();
}
}  // namespace

// The field picture, physics, updater and sand skin are dereferenced unchecked and must be set.
// The members initialise in declaration order, each using the one before, and the loop handle is
// destroyed before the colliders it serves.
FieldEffects::FieldEffects(FieldEffectsParts parts, Engine::PlayerLoop& loop)
    : textureRect_(*parts.fieldPicture),
      colliders_(parts.fieldProvider, textureRect_, *parts.physics, parts.colliders, OrNoItems(parts.items)),
      collidersHandle_(colliders_.Attach(loop)) {
    Engine::GameObject& picture = parts.fieldPicture->gameObject();
    bounce_ = &picture.AddComponent<BlockLandAnimation>(parts.fieldProvider, *parts.fieldUpdater, parts.bounce);
    Engine::Transform* canvas = parts.fieldPicture->parent();
    // Placed beside the picture, not under it. The component keeps a reference to textureRect_, so
    // this object must outlive it and stay at its address.
    trails_ = &Engine::Ui::CreateRect("BlockParticles", canvas)
                   .gameObject()
                   .AddComponent<BlockParticles>(parts.fieldProvider, *parts.fieldUpdater, textureRect_, *parts.sandSkin);
    if (parts.background && parts.backSkin) parts.background->gameObject().AddComponent<GradientBackground>(*parts.backSkin);
    if (parts.countDownGraphic) {
        countDown_ = &parts.countDownGraphic->gameObject().AddComponent<CountDownView>(parts.countDownGraphic, parts.countDown);
    }
}

void FieldEffects::OnLevelStarted() {
    if (bounce_) bounce_->OnLevelStarted();
    if (trails_) trails_->OnLevelStarted();
}

void FieldEffects::OnLevelEnding() {
    if (bounce_) bounce_->OnLevelEnding();
    if (trails_) trails_->OnLevelEnding();
}

Engine::Task<void> FieldEffects::CountDown() { return countDown_ ? countDown_->CountDown() : Done(); }

}  // namespace Veltro::Granulo
