/*
 * Owns the Box2D world and keeps lists of the colliders registered in it. Step runs the solver,
 * copies places back to the dynamic colliders and then raises trigger events. During the solver
 * step, contact callbacks go through Touch, which just updates pairs_ and queues into pending_;
 * ReportTriggers later moves the queue to reporting_ and calls the handlers, when the world may be
 * changed again. Colliders are not owned: they register and unregister themselves, and are told
 * when the world goes first.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace Engine {

namespace {
// NaN fails the comparison too, so it also becomes 1.
float PositiveOrOne(float v) { return v > 0.0f ? v : 1.0f; }
}  // namespace

class PhysicsWorld::Contacts final : public b2ContactListener {
public:
    explicit Contacts(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { world_.Touch(*contact, 1); }
    void EndContact(b2Contact* contact) override { world_.Touch(*contact, -1); }

private:
    PhysicsWorld& world_;
};

// Gravity is converted like a length: 981 units at 100 per metre is 9.81 for the solver, while
// gravity_ keeps 981.
PhysicsWorld::PhysicsWorld(Vector2 gravity, float unitsPerMeter)
    : world_(std::make_unique<b2World>(
          b2Vec2(gravity.x / PositiveOrOne(unitsPerMeter), gravity.y / PositiveOrOne(unitsPerMeter)))),
      contacts_(std::make_unique<Contacts>(*this)),
      gravity_(gravity),
      unitsPerMeter_(PositiveOrOne(unitsPerMeter)) {
    world_->SetContactListener(contacts_.get());
    colliders_.reserve(1024);
    if (PlayerLoop* loop = PlayerLoop::Current()) AttachTo(*loop);
}

PhysicsWorld::~PhysicsWorld() {
    // Members are destroyed in reverse order, contacts_ before world_, so the world must not keep
    // pointing at the listener.
    world_->SetContactListener(nullptr);
    for (Collider* c : colliders_) c->OnWorldGone();
}

void PhysicsWorld::Step(float seconds) {
    // Written as a negation so that NaN is refused along with zero and negative times; such a call
    // is not counted.
    if (!(seconds > 0.0f)) return;
    ++steps_;
    bool awake = false;
    for (const Collider* c : dynamics_) awake = awake || c->IsAwake();
    // pending_ can hold events between steps, such as the exit queued when a collider inside a
    // trigger is switched off, and those still need reporting.
    if (!changed_ && !awake && triggers_ == 0 && pending_.empty()) return;
    changed_ = false;
    world_->Step(seconds, 8, 3);
    // Places are read before the reports, so handlers see where things are after this step and may
    // remove colliders without upsetting this loop.
    for (Collider* c : dynamics_) c->ReadBody();
    ReportTriggers();
}

void PhysicsWorld::SetDynamic(Collider* collider, bool dynamic) {
    auto it = std::find(dynamics_.begin(), dynamics_.end(), collider);
    if (dynamic && it == dynamics_.end()) dynamics_.push_back(collider);
    if (!dynamic && it != dynamics_.end()) {
        *it = dynamics_.back();
        dynamics_.pop_back();
    }
}

void PhysicsWorld::TriggerChanged(Collider* collider, bool trigger) {
    triggers_ += trigger ? 1 : -1;
    if (trigger) return;
    std::erase_if(pairs_, [collider](const TriggerPair& p) { return p.trigger == collider; });
    std::erase_if(pending_, [collider](const PendingEvent& e) { return e.trigger == collider; });
    // ReportTriggers may be walking reporting_ by index while a handler calls this, so entries are
    // blanked, not erased.
    for (PendingEvent& e : reporting_) {
        if (e.trigger == collider) e.trigger = nullptr;
    }
}

// Box2D reports each pair of touching fixtures, so a capsule can begin up to three contacts with
// one box. The count turns these into one Enter at the first and one Exit when the last ends.
void PhysicsWorld::Touch(b2Contact& contact, int delta) {
    auto* a = reinterpret_cast<Collider*>(contact.GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider*>(contact.GetFixtureB()->GetUserData().pointer);
    if (!a || !b || a == b) return;
    if (!contact.GetFixtureA()->IsSensor() && !contact.GetFixtureB()->IsSensor()) return;
    // Both orders are tried, so two overlapping triggers each report the other.
    for (auto [trigger, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (!trigger->IsTrigger()) continue;
        auto it = std::find_if(pairs_.begin(), pairs_.end(),
                               [&](const TriggerPair& p) { return p.trigger == trigger && p.other == other; });
        if (delta > 0) {
            if (it == pairs_.end()) {
                pairs_.push_back({trigger, other, 1, true});
                pending_.push_back({trigger, other, TriggerEvent::Enter});
            } else {
                ++it->touching;
            }
        } else if (it != pairs_.end() && --it->touching <= 0) {
            pending_.push_back({trigger, other, TriggerEvent::Exit});
            *it = pairs_.back();
            pairs_.pop_back();
        }
    }
}

void PhysicsWorld::ReportTriggers() {
    // Overlaps that went on through this step, then what began and ended in it.
    reporting_.clear();
    for (TriggerPair& p : pairs_) {
        // A pair begun in this step gets its Enter from pending_ and no Stay; clearing the flag
        // lets Stay start with the next step.
        if (!p.entered) reporting_.push_back({p.trigger, p.other, TriggerEvent::Stay});
        p.entered = false;
    }
    reporting_.insert(reporting_.end(), pending_.begin(), pending_.end());
    // Emptied before any handler runs, so events caused by handlers wait for the next step.
    pending_.clear();
    // A handler may remove colliders: Unregister drops their reports from reporting_.
    for (std::size_t i = 0; i < reporting_.size(); ++i) {
        const PendingEvent e = reporting_[i];
        if (!e.trigger) continue;
        switch (e.event) {
            case TriggerEvent::Enter: e.trigger->TriggerEntered.Raise(*e.other); break;
            case TriggerEvent::Stay: e.trigger->TriggerStayed.Raise(*e.other); break;
            case TriggerEvent::Exit: e.trigger->TriggerExited.Raise(*e.other); break;
        }
    }
    reporting_.clear();
}

void PhysicsWorld::AttachTo(PlayerLoop& loop) {
    loopHandle_ = loop.Add(LoopPhase::FixedUpdate, LoopOrder::Physics, [this] { Step(Time::fixedDeltaTime()); });
}

namespace {
class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::vector<Collider*>* hits) : point_(point), hits_(hits) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (!fixture->TestPoint(point_)) return true;
        auto* c = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
        // Without a list, returning false ends the query at the first hit; which collider that is
        // depends on Box2D's search order.
        if (!hits_) {
            first = c;
            return false;
        }
        // A point can lie in several fixtures of one capsule, which must be listed once.
        if (std::find(hits_->begin(), hits_->end(), c) == hits_->end()) hits_->push_back(c);
        return true;
    }

    Collider* first = nullptr;

private:
    b2Vec2 point_;
    std::vector<Collider*>* hits_;
};

b2AABB Around(b2Vec2 p) {
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    return box;
}
}  // namespace

void PhysicsWorld::OverlapPointAll(Vector2 point, std::vector<Collider*>& hits) const {
    hits.clear();
    const b2Vec2 p(point.x / unitsPerMeter_, point.y / unitsPerMeter_);
    PointQuery query(p, &hits);
    world_->QueryAABB(&query, Around(p));
}

Collider* PhysicsWorld::OverlapPoint(Vector2 point) const {
    const b2Vec2 p(point.x / unitsPerMeter_, point.y / unitsPerMeter_);
    PointQuery query(p, nullptr);
    world_->QueryAABB(&query, Around(p));
    return query.first;
}

void PhysicsWorld::Register(Collider* collider) {
    collider->registryIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(collider);
    changed_ = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
    std::erase_if(pairs_, [collider](const TriggerPair& p) { return p.trigger == collider || p.other == collider; });
    std::erase_if(pending_, [collider](const PendingEvent& e) { return e.trigger == collider || e.other == collider; });
    for (PendingEvent& e : reporting_) {
        if (e.trigger == collider || e.other == collider) e.trigger = nullptr;
    }
    const int at = collider->registryIndex_;
    if (at < 0 || at >= static_cast<int>(colliders_.size()) || colliders_[static_cast<std::size_t>(at)] != collider) return;
    Collider* last = colliders_.back();
    colliders_[static_cast<std::size_t>(at)] = last;
    // The last entry fills the gap, so its index must follow. If the collider is itself last, this
    // writes its own index, which is then reset to -1 below.
    last->registryIndex_ = at;
    colliders_.pop_back();
    collider->registryIndex_ = -1;
    SetDynamic(collider, false);
    changed_ = true;
}

}  // namespace Engine
