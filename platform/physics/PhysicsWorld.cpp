#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace Engine {

PhysicsWorld::PhysicsWorld(Vector2 gravity) : world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))) {
    colliders_.reserve(1024);
    if (PlayerLoop* loop = PlayerLoop::Current()) AttachTo(*loop);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) c->OnWorldGone();
}

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.0f)) return;
    ++steps_;
    if (!changed_) return;
    changed_ = false;
    world_->Step(seconds, 8, 3);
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
    const b2Vec2 p(point.x, point.y);
    PointQuery query(p, &hits);
    world_->QueryAABB(&query, Around(p));
}

Collider* PhysicsWorld::OverlapPoint(Vector2 point) const {
    const b2Vec2 p(point.x, point.y);
    PointQuery query(p, nullptr);
    world_->QueryAABB(&query, Around(p));
    return query.first;
}

void PhysicsWorld::Register(Collider* collider) {
    colliders_.push_back(collider);
    changed_ = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), collider);
    if (it == colliders_.end()) return;
    *it = colliders_.back();
    colliders_.pop_back();
    changed_ = true;
}

}  // namespace Engine
