#pragma once
#include <memory>

#include "game/field/effects/BlockLandAnimation.h"
#include "game/field/effects/BlockParticles.h"
#include "game/field/effects/CountDownView.h"
#include "game/field/effects/GradientBackground.h"
#include "game/field/physics/FieldCollidersUpdater.h"
#include "game/field/physics/FieldTextureRectProvider.h"
#include "platform/core/PlayerLoop.h"

namespace Engine {
class PhysicsWorld;
namespace Ui {
class RectTransform;
}
}  // namespace Engine

namespace Veltro::Granulo {

struct FieldEffectsParts {
    std::shared_ptr<FieldProvider> fieldProvider;
    const FieldUpdater* fieldUpdater = nullptr;
    const ISandColoringProvider* sandSkin = nullptr;
    Engine::PhysicsWorld* physics = nullptr;
    Engine::Ui::RectTransform* fieldPicture = nullptr;  // bounces; its rect places colliders and trails
    Engine::Ui::RectTransform* background = nullptr;    // needs a UiGradient; optional
    IBackSkinColors* backSkin = nullptr;                 // optional
    Engine::Ui::RectTransform* countDownGraphic = nullptr;  // optional
    BlockLandAnimationSettings bounce;
    CountDownSettings countDown;
    FieldCollidersSettings colliders;
    // The mode's field items; without them no item can fall on the field, so no
    // surface colliders are laid.
    std::shared_ptr<const IFieldItemsProvider> items;
};

// The field's effects on one canvas: surface colliders, landing bounce,
// block trails, countdown and background. Call the level hooks around every level.
class FieldEffects {
public:
    FieldEffects(FieldEffectsParts parts, Engine::PlayerLoop& loop);

    const IFieldTextureRect& TextureRect() const { return textureRect_; }
    void OnLevelStarted();
    void OnLevelEnding();
    // The countdown, or a finished task without one.
    Engine::Task<void> CountDown();

    BlockLandAnimation* Bounce() const { return bounce_.Get(); }
    BlockParticles* Trails() const { return trails_.Get(); }
    CountDownView* CountDownComponent() const { return countDown_.Get(); }

private:
    FieldTextureRectProvider textureRect_;
    FieldCollidersUpdater colliders_;
    Engine::PlayerLoop::Handle collidersHandle_;
    Engine::ObjectRef<BlockLandAnimation> bounce_;
    Engine::ObjectRef<BlockParticles> trails_;
    Engine::ObjectRef<CountDownView> countDown_;
};

}  // namespace Veltro::Granulo
