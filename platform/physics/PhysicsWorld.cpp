#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace Engine {

namespace {
float PositiveOrOne(float v) { return v > 0.0f ? v : 1.0f; }
}  // namespace

PhysicsWorld::PhysicsWorld(Vector2 gravity, float unitsPerMeter)
    : world_(std::make_unique<b2World>(
          b2Vec2(gravity.x / PositiveOrOne(unitsPerMeter), gravity.y / PositiveOrOne(unitsPerMeter)))),
      gravity_(gravity),
      unitsPerMeter_(PositiveOrOne(unitsPerMeter)) {
    colliders_.reserve(1024);
    if (PlayerLoop* loop = PlayerLoop::Current()) AttachTo(*loop);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) c->OnWorldGone();
}

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.0f)) return;
    ++steps_;
    bool awake = false;
    for (const Collider* c : dynamics_) awake = awake || c->IsAwake();
    if (!changed_ && !awake) return;
    changed_ = false;
    world_->Step(seconds, 8, 3);
    for (Collider* c : dynamics_) c->ReadBody();
}

void PhysicsWorld::SetDynamic(Collider* collider, bool dynamic) {
    auto it = std::find(dynamics_.begin(), dynamics_.end(), collider);
    if (dynamic && it == dynamics_.end()) dynamics_.push_back(collider);
    if (!dynamic && it != dynamics_.end()) {
        *it = dynamics_.back();
        dynamics_.pop_back();
    }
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
        if (!hits_) {
            first = c;
            return false;
        }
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
    const int at = collider->registryIndex_;
    if (at < 0 || at >= static_cast<int>(colliders_.size()) || colliders_[static_cast<std::size_t>(at)] != collider) return;
    Collider* last = colliders_.back();
    colliders_[static_cast<std::size_t>(at)] = last;
    last->registryIndex_ = at;
    colliders_.pop_back();
    collider->registryIndex_ = -1;
    SetDynamic(collider, false);
    changed_ = true;
}

}  // namespace Engine
