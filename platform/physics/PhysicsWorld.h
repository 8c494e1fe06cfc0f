#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/PlayerLoop.h"

class b2World;
class b2Contact;

namespace Engine {

class Collider;

// A 2D physics world. Attaches itself to the fixed step of PlayerLoop::Current()
// when there is one; Step() steps it by hand. A step with no dynamic collider
// awake, no trigger and no collider changed since the last one leaves the world
// alone (it still counts); after a step every dynamic collider reads its new
// place, then what overlapped the triggers in it is reported.
//
// Positions, sizes and gravity are in world units; `unitsPerMeter` of them make
// the solver's metre, so that bodies of tens or hundreds of units (a UI canvas)
// move and rest as the solver expects.
class PhysicsWorld {
public:
    static constexpr Vector2 DefaultGravity{0.0f, -9.81f};

    explicit PhysicsWorld(Vector2 gravity = DefaultGravity, float unitsPerMeter = 1.0f);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float seconds);
    // Steps at FixedUpdate (LoopOrder::Physics) with Time::fixedDeltaTime().
    void AttachTo(PlayerLoop& loop);
    void Detach() { loopHandle_.Reset(); }
    int StepCount() const { return steps_; }

    // The enabled colliders that contain the point; `hits` is cleared first.
    void OverlapPointAll(Vector2 point, std::vector<Collider*>& hits) const;
    // One enabled collider that contains the point, or null.
    Collider* OverlapPoint(Vector2 point) const;
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    float UnitsPerMeter() const { return unitsPerMeter_; }
    Vector2 Gravity() const { return gravity_; }

private:
    friend class Collider;
    class Contacts;
    b2World& Native() { return *world_; }
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void MarkChanged() { changed_ = true; }
    void SetDynamic(Collider* collider, bool dynamic);
    // A collider that stops being a trigger forgets what overlapped it.
    void TriggerChanged(Collider* collider, bool trigger);
    void Touch(b2Contact& contact, int delta);
    void ReportTriggers();

    enum class TriggerEvent { Enter, Stay, Exit };
    // A trigger and one collider overlapping it, by how many of their shapes touch.
    struct TriggerPair {
        Collider* trigger;
        Collider* other;
        int touching;
        bool entered;
    };
    struct PendingEvent {
        Collider* trigger;
        Collider* other;
        TriggerEvent event;
    };

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Contacts> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> dynamics_;
    Vector2 gravity_;
    float unitsPerMeter_;
    std::vector<TriggerPair> pairs_;
    std::vector<PendingEvent> pending_;
    std::vector<PendingEvent> reporting_;
    int triggers_ = 0;
    PlayerLoop::Handle loopHandle_;
    int steps_ = 0;
    bool changed_ = false;
};

}  // namespace Engine
