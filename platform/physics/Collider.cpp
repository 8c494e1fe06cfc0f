/*
 * Keeps one Box2D body per collider and converts world units to metres on the way in and back on
 * the way out. Placement and size setters store their value first and then push it to the body, so
 * they still work as plain storage once the world is gone and body_ is null. A derived constructor
 * adds its fixtures, shapes them with UpdateShapes, places the body with Refresh and ends with
 * FinishSetUp. Later shape changes edit the fixtures in place and need Refresh afterwards, which
 * also tells the world that its next step has work to do.
 */
#include "platform/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {
// In metres: a zero size still gives the solver a box with sides above zero.
constexpr float MinHalfExtent = 1e-4f;

b2Vec2 ToB2(Vector2 v, float scale) { return {v.x * scale, v.y * scale}; }
}  // namespace

Collider::Collider(PhysicsWorld& world, Vector2 size, Vector2 offset, bool enabled)
    : metersPerUnit_(1.0f / world.UnitsPerMeter()), world_(&world), enabled_(enabled), size_(size), offset_(offset) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.enabled = false;
    body_ = world.Native().CreateBody(&def);
    world.Register(this);
}

// The order matters: destroying the body ends its contacts, which calls back into the world's
// Touch. With its trigger pairs already dropped by then, no exit is queued that points at this
// dying collider.
Collider::~Collider() {
    if (!world_) return;
    if (trigger_) world_->TriggerChanged(this, false);
    world_->Unregister(this);
    world_->Native().DestroyBody(body_);
}

void Collider::FinishSetUp() {
    if (body_ && enabled_) body_->SetEnabled(true);
}

// The world frees the body and fixtures itself. A null body_ turns later setters into plain
// stores, and a zero fixtureCount_ empties the fixture loops.
void Collider::OnWorldGone() {
    world_ = nullptr;
    body_ = nullptr;
    fixtureCount_ = 0;
    fixtures_ = {};
}

b2Fixture* Collider::AddFixture(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = 0.4f;
    def.isSensor = sensor_ || trigger_;
    // Contact callbacks and point queries get from a fixture back to its collider through this
    // pointer.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    b2Fixture* f = body_->CreateFixture(&def);
    // The array has room for three fixtures, and the capsule uses them all.
    fixtures_[static_cast<std::size_t>(fixtureCount_++)] = f;
    return f;
}

// Absolute values keep a mirrored shape's extent positive: size 2 at scale -3 gives 6, while an
// offset of 1 becomes -3.
Vector2 Collider::ScaledSize() const {
    return {std::fabs(size_.x * scale_.x), std::fabs(size_.y * scale_.y)};
}

Vector2 Collider::ScaledOffset() const { return {offset_.x * scale_.x, offset_.y * scale_.y}; }

void Collider::Refresh() {
    if (!body_) return;
    // SetTransform recomputes the fixtures' bounds from their shapes, so it is needed after a
    // shape edit even when the place is the same.
    body_->SetTransform(ToB2(position_, metersPerUnit_), rotation_ * Mathf::Deg2Rad);
    if (type_ == BodyType::Dynamic) {
        // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
        body_->SetAwake(true);
    } else {
        // Whatever rests on it must see it move.
        for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    }
    world_->MarkChanged();
}

void Collider::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Switching off destroys the body's contacts, so triggers it was touching queue an exit for
    // the next step.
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
    // Shapes live in the body's frame, so moving or turning leaves them alone; just a new scale
    // rebuilds them.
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

void Collider::ResetMass() {
    if (body_) body_->ResetMassData();
}

void Collider::SetBodyType(BodyType type) {
    type_ = type;
    if (!body_) return;
    body_->SetType(type == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody);
    // Step reads places back just for colliders in the world's dynamic list.
    world_->SetDynamic(this, type == BodyType::Dynamic);
    world_->MarkChanged();
}

void Collider::SetSensor(bool sensor) {
    sensor_ = sensor;
    // Sensor and trigger are separate flags, so clearing one leaves the fixtures sensors while the
    // other is set.
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[static_cast<std::size_t>(i)]->SetSensor(sensor || trigger_);
}

void Collider::SetMaterial(float density, float friction, float restitution) {
    for (int i = 0; i < fixtureCount_; ++i) {
        b2Fixture* f = fixtures_[static_cast<std::size_t>(i)];
        f->SetDensity(density);
        f->SetFriction(friction);
        f->SetRestitution(restitution);
    }
    // Box2D does not apply a new density to the body's mass until the mass is recomputed.
    ResetMass();
}

void Collider::SetFixedRotation(bool fixed) {
    if (body_) body_->SetFixedRotation(fixed);
}

void Collider::SetVelocity(Vector2 velocity) {
    if (!body_) return;
    // At 100 units per metre, 250 units per second becomes 2.5 metres per second.
    body_->SetLinearVelocity(ToB2(velocity, metersPerUnit_));
    if (type_ == BodyType::Dynamic) world_->MarkChanged();
}

Vector2 Collider::Velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x / metersPerUnit_, v.y / metersPerUnit_};
}

bool Collider::IsAwake() const {
    // Testing type_ leaves out a static collider used as a trigger, whose body is dynamic and
    // never sleeps.
    return body_ && type_ == BodyType::Dynamic && enabled_ && body_->IsAwake();
}

// Writes the fields directly instead of through the setters, which would mark the world changed
// after each step and keep it from going idle.
void Collider::ReadBody() {
    if (!body_) return;
    const b2Vec2 p = body_->GetPosition();
    position_ = {p.x / metersPerUnit_, p.y / metersPerUnit_};
    rotation_ = body_->GetAngle() * Mathf::Rad2Deg;
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    if (!body_) return;
    // A sensor only meets static bodies from a body that moves; this one is never moved by
    // the world (no gravity, no velocity) and never sleeps, so its overlaps stay current.
    const bool dynamic = trigger || type_ == BodyType::Dynamic;
    body_->SetType(dynamic ? b2_dynamicBody : b2_staticBody);
    body_->SetGravityScale(trigger ? 0.0f : 1.0f);
    body_->SetFixedRotation(trigger);
    body_->SetSleepingAllowed(!trigger);
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[static_cast<std::size_t>(i)]->SetSensor(trigger || sensor_);
    world_->TriggerChanged(this, trigger);
    Refresh();
}

bool Collider::OverlapPoint(Vector2 point) const {
    if (!enabled_ || !body_) return false;
    const b2Vec2 p = ToB2(point, metersPerUnit_);
    for (int i = 0; i < fixtureCount_; ++i)
        if (fixtures_[static_cast<std::size_t>(i)]->TestPoint(p)) return true;
    return false;
}

BoxCollider::BoxCollider(PhysicsWorld& world, Vector2 size, Vector2 offset, bool enabled)
    : Collider(world, size, offset, enabled) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    AddFixture(box);
    // Called here because the base constructor cannot reach this override. It replaces the
    // placeholder box, which CreateFixture has copied into the fixture.
    UpdateShapes();
    Refresh();
    FinishSetUp();
}

void BoxCollider::UpdateShapes() {
    const Vector2 size = ScaledSize();
    auto* box = static_cast<b2PolygonShape*>(fixtures_[0]->GetShape());
    const float m = metersPerUnit_;
    // A width of 200 at 100 units per metre gives a half width of 1 metre.
    box->SetAsBox(std::max(MinHalfExtent, size.x * 0.5f * m), std::max(MinHalfExtent, size.y * 0.5f * m),
                  ToB2(ScaledOffset(), m), 0.0f);
    ResetMass();
}

CapsuleCollider::CapsuleCollider(PhysicsWorld& world, Vector2 size, CapsuleDirection direction, Vector2 offset,
                                 bool enabled)
    : Collider(world, size, offset, enabled), direction_(direction) {
    b2PolygonShape middle;
    middle.SetAsBox(0.5f, 0.5f);
    b2CircleShape end;
    end.m_radius = 0.5f;
    // UpdateShapes casts by this order: the box at index 0, the circles at 1 and 2.
    AddFixture(middle);
    AddFixture(end);
    AddFixture(end);
    UpdateShapes();
    Refresh();
    FinishSetUp();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    if (fixtureCount_ == 0) return;
    UpdateShapes();
    Refresh();
}

void CapsuleCollider::UpdateShapes() {
    const float m = metersPerUnit_;
    const Vector2 size = ScaledSize() * m;
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    const float across = vertical ? size.x : size.y;
    const float along = vertical ? size.y : size.x;
    const float radius = std::max(MinHalfExtent, across * 0.5f);
    // A vertical 0.5 by 1 capsule at one unit per metre has radius 0.25 and reach 0.25, so its
    // half length is 0.5. Laid horizontal with the same size, the radius is 0.5 and reach is held
    // at 0, leaving a circle.
    const float reach = std::max(0.0f, along * 0.5f - radius);  // centre to each circle's centre
    const b2Vec2 axis = vertical ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f);
    const b2Vec2 centre = ToB2(ScaledOffset(), m);

    auto* middle = static_cast<b2PolygonShape*>(fixtures_[0]->GetShape());
    const float halfAlong = std::max(MinHalfExtent, reach);
    middle->SetAsBox(vertical ? radius : halfAlong, vertical ? halfAlong : radius, centre, 0.0f);
    for (int i = 0; i < 2; ++i) {
        auto* end = static_cast<b2CircleShape*>(fixtures_[static_cast<std::size_t>(1 + i)]->GetShape());
        end->m_radius = radius;
        end->m_p = centre + (i == 0 ? reach : -reach) * axis;
    }
    ResetMass();
}

}  // namespace Engine
