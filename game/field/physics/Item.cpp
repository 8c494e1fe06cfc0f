/*
 * Runs a blastable item with two boxes: a body that collides and a sensor that answers Covers. For
 * an item that falls, physics leads and FollowBody copies the body's pose to the transform;
 * otherwise the transform leads and SyncColliders copies it to the colliders. Blast counts hits
 * and changes the sprite until DestroyItem ends the item. Once blasted_ is set, the updates,
 * Covers and further blasts leave the item as it is.
 */
#include "game/field/physics/Item.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"

namespace Veltro::Granulo {

namespace {

Engine::Routine DestroyAfter(Engine::ObjectRef<Engine::GameObject> object, float seconds) {
    co_yield Engine::WaitForSeconds{seconds};
    // The object may have been destroyed during the wait, so the reference is tested again.
    if (object) Engine::Destroy(*object);
}

}  // namespace

Item::Item(Engine::PhysicsWorld& world, ItemLook look, Engine::ObjectRef<Engine::Ui::Image> image,
           std::shared_ptr<IItemAnimator> animator)
    : look_(std::move(look)),
      image_(std::move(image)),
      animator_(std::move(animator)),
      collider_(std::make_unique<Engine::BoxCollider>(world, look_.colliderSize)),
      checkCollider_(std::make_unique<Engine::BoxCollider>(world, look_.checkColliderSize)) {
    checkCollider_->SetSensor(true);
    if (look_.falls) {
        collider_->SetBodyType(Engine::BodyType::Dynamic);
        collider_->SetFixedRotation(true);
        collider_->SetMaterial(look_.density, look_.friction, 0.0f);
    }
}

Item::~Item() = default;

void Item::OnEnable() {
    // The colliders take the current transform before they are switched on, so they do not start
    // at an outdated place.
    SyncColliders();
    collider_->SetEnabled(!blasted_);
    checkCollider_->SetEnabled(!blasted_);
}

void Item::OnDisable() {
    collider_->SetEnabled(false);
    checkCollider_->SetEnabled(false);
}

void Item::Start() {
    // Sprite 0 is the untouched look and each surviving blast shows the next, so the counts should
    // match. A mismatch is only logged, as ShowSprite ignores an index out of range.
    if (look_.blastsToDestroy != static_cast<int>(look_.sprites.size())) Engine::Log::Error(SpriteSetupError);
    ShowSprite(0);
}

void Item::SyncColliders() {
    const Engine::Vector3 p = transform().position();
    const float rotation = transform().rotation();
    const Engine::Vector3 scale = transform().lossyScale();
    const Engine::Vector2 at{p.x, p.y};
    collider_->SetTransform(at, rotation, {scale.x, scale.y});
    PlaceCheckCollider(at, rotation, {scale.x, scale.y});
}

void Item::FollowBody() {
    const Engine::Vector2 at = collider_->Position();
    const Engine::Vector3 p = transform().position();
    // Physics is flat, so the item's own z is kept.
    if (at.x != p.x || at.y != p.y) transform().SetPosition({at.x, at.y, p.z});
    if (collider_->Rotation() != transform().rotation()) transform().SetRotation(collider_->Rotation());
    PlaceCheckCollider(at, collider_->Rotation(), collider_->Scale());
}

void Item::FixedUpdate() {
    if (look_.falls && !blasted_) FollowBody();
}

void Item::LateUpdate() {
    if (blasted_) return;
    if (look_.falls) {
        FollowBody();
    } else {
        SyncColliders();
    }
}

void Item::PlaceCheckCollider(Engine::Vector2 at, float rotation, Engine::Vector2 scale) {
    if (checkCollider_->Position() != at || checkCollider_->Rotation() != rotation || checkCollider_->Scale() != scale) {
        checkCollider_->SetTransform(at, rotation, scale);
    }
    // A square around every rotation of the check box.
    const Engine::Vector2 half{checkCollider_->Size().x * scale.x * 0.5f, checkCollider_->Size().y * scale.y * 0.5f};
    const Engine::Vector2 offset{checkCollider_->Offset().x * scale.x, checkCollider_->Offset().y * scale.y};
    // The offset turns with the box, so its length is added to the half diagonal. Half sizes 3 and
    // 4 without offset give r = 5 and a 10 by 10 square.
    const float r = std::hypot(half.x, half.y) + std::hypot(offset.x, offset.y);
    bounds_ = {at.x - r, at.y - r, 2 * r, 2 * r};
}

bool Item::Covers(Engine::Vector2 worldPosition) const {
    // The cheap square test spares most points the exact overlap query.
    if (blasted_ || !bounds_.Contains(worldPosition)) return false;
    return checkCollider_->OverlapPoint(worldPosition);
}

void Item::ShowSprite(int index) {
    if (!image_ || index < 0 || index >= static_cast<int>(look_.sprites.size())) return;
    image_->SetSprite(look_.sprites[static_cast<std::size_t>(index)]);
}

// Returns true once the item is destroyed. With blastsToDestroy 3, two blasts show sprites 1 and 2
// and return false, and the third destroys it; later calls return true without counting.
bool Item::Blast() {
    if (blasted_) return true;
    ++blastAmount_;
    if (blastAmount_ >= look_.blastsToDestroy) {
        DestroyItem();
        return true;
    }
    ShowSprite(blastAmount_);
    return false;
}

void Item::DestroyItem() {
    // Set before anything else, so that OnEnable cannot switch the colliders back on.
    blasted_ = true;
    collider_->SetEnabled(false);
    checkCollider_->SetEnabled(false);
    if (animator_) animator_->SetTrigger(look_.blastTrigger);
    if (!look_.feedbackTemplate.empty() && Engine::Templates::IsRegistered(look_.feedbackTemplate)) {
        Engine::GameObject& feedback = Engine::Templates::Instantiate(look_.feedbackTemplate);
        feedback.transform().SetPosition(transform().position());
        // The routine is started on the feedback object, since the item's own object is destroyed
        // just below.
        Engine::World::Require().Routines().Start(feedback, DestroyAfter(&feedback, look_.feedbackLifetime));
    }
    Engine::Destroy(gameObject());
}

}  // namespace Veltro::Granulo
