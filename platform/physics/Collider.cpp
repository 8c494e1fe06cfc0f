#include "platform/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {
constexpr float MinHalfExtent = 1e-4f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
}  // namespace

Collider::Collider(PhysicsWorld& world, Vector2 size, Vector2 offset)
    : world_(&world), size_(size), offset_(offset) {
    b2BodyDef def;
    def.type = b2_staticBody;
    body_ = world.Native().CreateBody(&def);
    world.Register(this);
}

Collider::~Collider() {
    if (!world_) return;
    if (trigger_) world_->TriggerChanged(this, false);
    world_->Unregister(this);
    world_->Native().DestroyBody(body_);
}

void Collider::OnWorldGone() {
    world_ = nullptr;
    body_ = nullptr;
    fixtureCount_ = 0;
    fixtures_ = {};
}

b2Fixture* Collider::AddFixture(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = trigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    b2Fixture* f = body_->CreateFixture(&def);
    fixtures_[static_cast<std::size_t>(fixtureCount_++)] = f;
    return f;
}

Vector2 Collider::ScaledSize() const {
    return {std::fabs(size_.x * scale_.x), std::fabs(size_.y * scale_.y)};
}

Vector2 Collider::ScaledOffset() const { return {offset_.x * scale_.x, offset_.y * scale_.y}; }

void Collider::Refresh() {
    if (!body_) return;
    body_->SetTransform(ToB2(position_), rotation_ * Mathf::Deg2Rad);
    world_->MarkChanged();
}

void Collider::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (body_ && body_->IsEnabled() != enabled) {
        body_->SetEnabled(enabled);
        world_->MarkChanged();
    }
}

void Collider::SetPosition(Vector2 position) {
    position_ = position;
    Refresh();
}

void Collider::SetRotation(float degrees) {
    rotation_ = degrees;
    Refresh();
}

void Collider::SetScale(Vector2 scale) {
    if (scale == scale_) return;
    scale_ = scale;
    if (body_) UpdateShapes();
    Refresh();
}

void Collider::SetTransform(Vector2 position, float degrees, Vector2 scale) {
    position_ = position;
    rotation_ = degrees;
    if (scale != scale_) {
        scale_ = scale;
        if (body_) UpdateShapes();
    }
    Refresh();
}

void Collider::SetSize(Vector2 size) {
    size_ = size;
    if (body_) UpdateShapes();
    Refresh();
}

void Collider::SetOffset(Vector2 offset) {
    offset_ = offset;
    if (body_) UpdateShapes();
    Refresh();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    if (!body_) return;
    // A sensor only meets static bodies from a body that moves; this one is never moved by
    // the world (no gravity, no velocity) and never sleeps, so its overlaps stay current.
    body_->SetType(trigger ? b2_dynamicBody : b2_staticBody);
    body_->SetGravityScale(0.0f);
    body_->SetFixedRotation(true);
    body_->SetSleepingAllowed(!trigger);
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[static_cast<std::size_t>(i)]->SetSensor(trigger);
    world_->TriggerChanged(this, trigger);
    Refresh();
}

bool Collider::OverlapPoint(Vector2 point) const {
    if (!enabled_ || !body_) return false;
    const b2Vec2 p = ToB2(point);
    for (int i = 0; i < fixtureCount_; ++i)
        if (fixtures_[static_cast<std::size_t>(i)]->TestPoint(p)) return true;
    return false;
}

BoxCollider::BoxCollider(PhysicsWorld& world, Vector2 size, Vector2 offset) : Collider(world, size, offset) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    AddFixture(box);
    UpdateShapes();
    Refresh();
}

void BoxCollider::UpdateShapes() {
    const Vector2 size = ScaledSize();
    auto* box = static_cast<b2PolygonShape*>(fixtures_[0]->GetShape());
    box->SetAsBox(std::max(MinHalfExtent, size.x * 0.5f), std::max(MinHalfExtent, size.y * 0.5f),
                  ToB2(ScaledOffset()), 0.0f);
}

CapsuleCollider::CapsuleCollider(PhysicsWorld& world, Vector2 size, CapsuleDirection direction, Vector2 offset)
    : Collider(world, size, offset), direction_(direction) {
    b2PolygonShape middle;
    middle.SetAsBox(0.5f, 0.5f);
    b2CircleShape end;
    end.m_radius = 0.5f;
    AddFixture(middle);
    AddFixture(end);
    AddFixture(end);
    UpdateShapes();
    Refresh();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    if (fixtureCount_ == 0) return;
    UpdateShapes();
    Refresh();
}

void CapsuleCollider::UpdateShapes() {
    const Vector2 size = ScaledSize();
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    const float across = vertical ? size.x : size.y;
    const float along = vertical ? size.y : size.x;
    const float radius = std::max(MinHalfExtent, across * 0.5f);
    const float reach = std::max(0.0f, along * 0.5f - radius);  // centre to each circle's centre
    const b2Vec2 axis = vertical ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f);
    const b2Vec2 centre = ToB2(ScaledOffset());

    auto* middle = static_cast<b2PolygonShape*>(fixtures_[0]->GetShape());
    const float halfAlong = std::max(MinHalfExtent, reach);
    middle->SetAsBox(vertical ? radius : halfAlong, vertical ? halfAlong : radius, centre, 0.0f);
    for (int i = 0; i < 2; ++i) {
        auto* end = static_cast<b2CircleShape*>(fixtures_[static_cast<std::size_t>(1 + i)]->GetShape());
        end->m_radius = radius;
        end->m_p = centre + (i == 0 ? reach : -reach) * axis;
    }
}

}  // namespace Engine
