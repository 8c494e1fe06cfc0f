#pragma once
#include <array>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace Engine {

class PhysicsWorld;

// How a collider's body moves: a static one stays where it is placed; a dynamic
// one falls with the world's gravity, is pushed by what it meets and reads its
// place back after every world step.
enum class BodyType { Static, Dynamic };

// A collider: a body in the world placed by position, rotation about z
// (degrees) and scale, with a shape of `size` around `offset` in its own space.
// Moving, turning, resizing and switching it rewrite its shapes in place.
// A collider outliving its world keeps its settings and hits nothing.
//
// A trigger stops nothing: it reports the colliders that come to overlap it, go on
// overlapping it and leave it, after each physics step (a collider removed while inside
// leaves without a report).
class Collider {
public:
    virtual ~Collider();
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }
    void SetPosition(Vector2 position);
    Vector2 Position() const { return position_; }
    void SetRotation(float degrees);
    float Rotation() const { return rotation_; }
    // Multiplies size and offset; a negative scale mirrors the offset.
    void SetScale(Vector2 scale);
    Vector2 Scale() const { return scale_; }
    void SetTransform(Vector2 position, float degrees, Vector2 scale);
    void SetSize(Vector2 size);
    Vector2 Size() const { return size_; }
    void SetOffset(Vector2 offset);
    Vector2 Offset() const { return offset_; }

    // False when disabled.
    bool OverlapPoint(Vector2 point) const;

    void SetBodyType(BodyType type);
    BodyType GetBodyType() const { return type_; }
    // A sensor is found by point queries and pushes nothing.
    void SetSensor(bool sensor);
    bool IsSensor() const { return sensor_; }
    // Dynamic bodies: mass per square world unit, surface friction, bounce, and
    // whether the body may turn.
    void SetMaterial(float density, float friction, float restitution);
    void SetFixedRotation(bool fixed);
    // World units per second.
    void SetVelocity(Vector2 velocity);
    Vector2 Velocity() const;
    // A dynamic body that still moves; a static one never is.
    bool IsAwake() const;

    void SetTrigger(bool trigger);
    bool IsTrigger() const { return trigger_; }
    // Raised on a trigger with the other collider.
    Event<Collider&> TriggerEntered;
    Event<Collider&> TriggerStayed;
    Event<Collider&> TriggerExited;

protected:
    // The body starts switched off, so that its fixtures are made without
    // broad-phase entries; FinishSetUp switches it on when `enabled`.
    Collider(PhysicsWorld& world, Vector2 size, Vector2 offset, bool enabled);
    void FinishSetUp();

    // The shape's extent in the body's frame: size and offset times scale.
    Vector2 ScaledSize() const;
    Vector2 ScaledOffset() const;
    // Rewrites the fixtures' shapes for the current size, offset and scale.
    virtual void UpdateShapes() = 0;
    b2Fixture* AddFixture(const b2Shape& shape);
    // After a shape changed: a dynamic body's mass follows it.
    void ResetMass();
    // Places the body; also refreshes its broad-phase bounds after a shape changed.
    void Refresh();

    std::array<b2Fixture*, 3> fixtures_{};
    int fixtureCount_ = 0;
    float metersPerUnit_ = 1.0f;

private:
    friend class PhysicsWorld;
    void OnWorldGone();
    // Position and rotation from the body, after a step.
    void ReadBody();

    PhysicsWorld* world_;
    b2Body* body_ = nullptr;
    BodyType type_ = BodyType::Static;
    int registryIndex_ = -1;  // in the world's list
    bool sensor_ = false;
    bool enabled_ = true;
    bool trigger_ = false;
    Vector2 position_{};
    float rotation_ = 0.0f;
    Vector2 scale_{1.0f, 1.0f};
    Vector2 size_;
    Vector2 offset_;
};

// A rectangle of `size` centred on `offset`.
class BoxCollider final : public Collider {
public:
    // A pool made switched off (`enabled` false) is made much faster.
    explicit BoxCollider(PhysicsWorld& world, Vector2 size = {1.0f, 1.0f}, Vector2 offset = {}, bool enabled = true);

private:
    void UpdateShapes() override;
};

enum class CapsuleDirection { Vertical, Horizontal };

// A box with a half circle on each end, filling `size`: the circles' diameter is
// the thinner side. When the long side is not longer, it is a circle.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider(PhysicsWorld& world, Vector2 size = {0.5f, 1.0f},
                    CapsuleDirection direction = CapsuleDirection::Vertical, Vector2 offset = {}, bool enabled = true);

    void SetDirection(CapsuleDirection direction);
    CapsuleDirection Direction() const { return direction_; }

private:
    void UpdateShapes() override;
    CapsuleDirection direction_;
};

}  // namespace Engine
