/*
 * Places box and capsule colliders in a PhysicsWorld and checks which points they cover, asking
 * both the collider and the world so that the two cannot drift apart. Changes to position,
 * rotation, size, scale or enabled state must show in queries straight away, without a step in
 * between. Later tests step the world: by hand, through the player loop, and with falling dynamic
 * bodies at two world scales. The rest covers lifetimes, such as a collider destroyed before its
 * world or after it.
 */
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Engine::BoxCollider;
using Engine::CapsuleCollider;
using Engine::CapsuleDirection;
using Engine::Collider;
using Engine::PhysicsWorld;
using Engine::Vector2;

// A point and whether the collider is expected to cover it.
struct Probe {
    Vector2 point;
    bool hit;
};

// Checks the collider alone and through the world query.
void ExpectProbes(const PhysicsWorld& world, const Collider& c, std::initializer_list<Probe> probes) {
    // The world count is held to 0 or 1, so the collider under test has to be the only one at
    // these points. The vector is reused without clearing: the sizes match only if a query
    // replaces the old contents.
    std::vector<Collider*> hits;
    for (const Probe& p : probes) {
        EXPECT_EQ(c.OverlapPoint(p.point), p.hit) << p.point.x << ", " << p.point.y;
        world.OverlapPointAll(p.point, hits);
        EXPECT_EQ(hits.size(), p.hit ? 1u : 0u) << p.point.x << ", " << p.point.y;
    }
}

// The size is the full extent: 2 by 1 around (10, 5) covers x from 9 to 11 and y from 4.5 to 5.5,
// and the probes lie 0.05 to either side of those edges.
TEST(BoxCollider, PointOverlapPlainAndRotated) {
    PhysicsWorld world;
    BoxCollider box(world, {2.0f, 1.0f});
    box.SetPosition({10.0f, 5.0f});
    ExpectProbes(world, box, {{{10.0f, 5.0f}, true}, {{10.95f, 5.45f}, true}, {{11.05f, 5.0f}, false},
                              {{10.0f, 5.55f}, false}, {{0.0f, 0.0f}, false}});

    box.SetRotation(90.0f);  // now 1 wide, 2 tall
    ExpectProbes(world, box, {{{10.0f, 5.95f}, true}, {{10.95f, 5.0f}, false}, {{10.45f, 4.1f}, true}});

    // The bar reaches 2 from the centre along the diagonal. (11.2, 6.2) is about 1.7 along it and
    // inside; (11.5, 5) is about 1.06 off the axis, far more than the half thickness of 0.2.
    box.SetSize({4.0f, 0.4f});
    box.SetRotation(45.0f);  // a thin bar along the rising diagonal
    ExpectProbes(world, box, {{{11.2f, 6.2f}, true}, {{8.8f, 3.8f}, true}, {{11.2f, 3.8f}, false},
                              {{11.5f, 5.0f}, false}});
}

TEST(BoxCollider, ScaleMultipliesSizeAndMirrorsOffset) {
    PhysicsWorld world;
    BoxCollider box(world, {1.0f, 1.0f}, {1.0f, 0.0f});
    ExpectProbes(world, box, {{{1.0f, 0.0f}, true}, {{-1.0f, 0.0f}, false}});
    // A negative scale mirrors the offset as well, so the box moves from x = 1 to x = -1.
    box.SetScale({-1.0f, 1.0f});
    ExpectProbes(world, box, {{{1.0f, 0.0f}, false}, {{-1.0f, 0.0f}, true}});
    // The offset becomes (-8, 0), and turning it by -90 degrees puts the centre at (0, 8). With a
    // length of 8 the box spans y from 4 to 12.
    box.SetTransform({0.0f, 0.0f}, -90.0f, {-8.0f, 1.0f});  // a vertical run above the anchor
    ExpectProbes(world, box, {{{0.0f, 11.0f}, true}, {{0.0f, 4.5f}, true}, {{0.0f, 12.5f}, false},
                              {{0.0f, -1.0f}, false}});
}

TEST(CapsuleCollider, RoundEndsHitAndBoundingCornersMiss) {
    PhysicsWorld world;
    CapsuleCollider capsule(world, {1.0f, 3.0f}, CapsuleDirection::Vertical);  // circles of 0.5 at y = +-1
    // The corner (0.45, 1.45) is about 0.64 from the top circle's centre at (0, 1), outside the
    // radius of 0.5 though inside the bounding box.
    ExpectProbes(world, capsule, {{{0.0f, 1.45f}, true},    // inside the top circle
                                  {{0.45f, 1.45f}, false},  // corner of the bounding box
                                  {{-0.45f, -1.45f}, false},
                                  {{0.45f, 0.0f}, true},  // the straight middle
                                  {{0.0f, -1.45f}, true},
                                  {{0.55f, 0.0f}, false}});

    capsule.SetDirection(CapsuleDirection::Horizontal);
    capsule.SetSize({3.0f, 1.0f});
    ExpectProbes(world, capsule, {{{1.45f, 0.0f}, true}, {{1.45f, 0.45f}, false}, {{0.0f, 0.45f}, true}});

    // Long side no longer than the thin one: a circle.
    capsule.SetSize({1.0f, 1.0f});
    // (0.4, 0.4) is about 0.57 from the centre, outside a circle of radius 0.5 but inside the
    // square around it.
    ExpectProbes(world, capsule, {{{0.0f, 0.49f}, true}, {{0.4f, 0.4f}, false}});
}

TEST(CapsuleCollider, ScaledAndTurnedLikeADiagonalRun) {
    PhysicsWorld world;
    CapsuleCollider capsule(world, {1.0f, 1.0f}, CapsuleDirection::Horizontal);
    // The scale decides which side is long. The tips lie 2 from the centre: (3.2, 3.2) is about
    // 1.7 away and inside, (3.5, 3.5) about 2.1 and outside.
    capsule.SetTransform({2.0f, 2.0f}, 45.0f, {4.0f, 0.8f});  // 4 long, 0.8 thick, rising
    ExpectProbes(world, capsule, {{{3.2f, 3.2f}, true}, {{0.8f, 0.8f}, true}, {{3.2f, 0.8f}, false},
                                  {{3.5f, 3.5f}, false}});
}

TEST(Collider, DisabledHitsNothingUntilEnabledAgain) {
    PhysicsWorld world;
    BoxCollider box(world);
    CapsuleCollider capsule(world);
    box.SetEnabled(false);
    capsule.SetEnabled(false);
    // The position set while disabled has to be in force once the box is enabled. The capsule
    // stays off, so the origin remains empty.
    box.SetPosition({3.0f, 0.0f});  // moved while off
    EXPECT_FALSE(box.OverlapPoint({3.0f, 0.0f}));
    EXPECT_FALSE(capsule.OverlapPoint({0.0f, 0.0f}));
    EXPECT_EQ(world.OverlapPoint({3.0f, 0.0f}), nullptr);
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), nullptr);
    box.SetEnabled(true);
    EXPECT_EQ(world.OverlapPoint({3.0f, 0.0f}), &box);
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), nullptr);

    // Created disabled through the last argument, it must behave like one switched off later.
    BoxCollider madeOff(world, {1.0f, 1.0f}, {}, false);
    madeOff.SetPosition({-3.0f, 0.0f});
    EXPECT_FALSE(madeOff.IsEnabled());
    EXPECT_EQ(world.OverlapPoint({-3.0f, 0.0f}), nullptr);
    madeOff.SetEnabled(true);
    EXPECT_EQ(world.OverlapPoint({-3.0f, 0.0f}), &madeOff);
}

TEST(Collider, MovingAndResizingMovesTheHitArea) {
    PhysicsWorld world;
    BoxCollider box(world);
    // A step first lets the world settle on the old place; the queries after the moves then run
    // with no further step.
    world.Step(0.02f);
    box.SetPosition({50.0f, -20.0f});
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(world.OverlapPoint({50.0f, -20.0f}), &box);
    // Now 100 wide around x = 50, so it covers x from 0 to 100 and probes at 99 and 101 straddle
    // the edge.
    box.SetScale({100.0f, 1.0f});  // grows far past its old bounds
    EXPECT_EQ(world.OverlapPoint({99.0f, -20.0f}), &box);
    EXPECT_EQ(world.OverlapPoint({101.0f, -20.0f}), nullptr);
    box.SetScale({1.0f, 1.0f});
    EXPECT_EQ(world.OverlapPoint({99.0f, -20.0f}), nullptr);
}

TEST(PhysicsWorld, QueryListsEveryColliderAtAPointOnce) {
    PhysicsWorld world;
    BoxCollider box(world, {2.0f, 2.0f});
    // Width 1 and height 1.2 put the end circles at y = 0.1 and -0.1 with radius 0.5, so they
    // overlap around the point. It must still be listed once.
    CapsuleCollider capsule(world, {1.0f, 1.2f});  // the point lies in all three of its parts
    BoxCollider far(world);
    far.SetPosition({10.0f, 0.0f});
    std::vector<Collider*> hits;
    world.OverlapPointAll({0.0f, 0.05f}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NE(std::find(hits.begin(), hits.end(), &box), hits.end());
    EXPECT_NE(std::find(hits.begin(), hits.end(), &capsule), hits.end());
    // Counts all colliders in the world, including the one away from the queried point.
    EXPECT_EQ(world.ColliderCount(), 3);
}

TEST(Collider, PlacingAWarmPoolAllocatesNothing) {
    PhysicsWorld world;
    std::vector<std::unique_ptr<Collider>> pool;
    for (int i = 0; i < 50; ++i) {
        pool.push_back(std::make_unique<BoxCollider>(world));
        pool.push_back(std::make_unique<CapsuleCollider>(world));
    }
    std::vector<Collider*> hits;
    // Room for the results is set aside before the scope opens, as are the colliders themselves.
    hits.reserve(8);
    Granulo::Testing::AllocationScope scope;
    for (int step = 0; step < 20; ++step) {
        // Each round enables, moves, turns and stretches the whole pool, then switches it off
        // again, so taking a collider out of the world and putting it back is counted too.
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const float f = static_cast<float>(i + step);
            pool[i]->SetEnabled(true);
            pool[i]->SetTransform({f * 10.0f, f}, i % 2 ? 45.0f : -90.0f, {f + 1.0f, 10.0f});
        }
        world.Step(0.02f);
        world.OverlapPointAll({5.0f, 0.0f}, hits);
        for (auto& c : pool) c->SetEnabled(false);
    }
    EXPECT_EQ(scope.ThisThread(), 0u);
}

TEST(PhysicsWorld, StepsAtEachFixedStepOfTheCurrentLoop) {
    Engine::Time::Reset();
    Engine::PlayerLoop loop;
    // The world attaches to whichever loop is current when it is constructed. Clearing the current
    // loop right afterwards must not detach it, and keeps the local loop from staying current
    // after the test.
    Engine::PlayerLoop::SetCurrent(&loop);
    PhysicsWorld world;
    Engine::PlayerLoop::SetCurrent(nullptr);
    for (int i = 0; i < 3; ++i) loop.Run(Engine::LoopPhase::FixedUpdate);
    // An Update phase must not step the world, so the count remains 3.
    loop.Run(Engine::LoopPhase::Update);
    EXPECT_EQ(world.StepCount(), 3);
    world.Detach();
    loop.Run(Engine::LoopPhase::FixedUpdate);
    EXPECT_EQ(world.StepCount(), 3);
}

// Steps with nothing changed leave the world alone; what changes between them is found
// where it is, before and after the next step.
TEST(PhysicsWorld, IdleStepsKeepQueriesRight) {
    PhysicsWorld world;
    BoxCollider box(world, {2.0f, 2.0f});
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f}), &box);
    box.SetPosition({10.0f, 0.0f});
    EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f}), nullptr);
    EXPECT_EQ(world.OverlapPoint({10.5f, 0.5f}), &box);
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    EXPECT_EQ(world.OverlapPoint({10.5f, 0.5f}), &box);
    box.SetEnabled(false);
    world.Step(0.02f);
    EXPECT_EQ(world.OverlapPoint({10.5f, 0.5f}), nullptr);
    // 50 + 50 + 1: idle steps are counted even though nothing changed.
    EXPECT_EQ(world.StepCount(), 101);
}

// A dynamic box dropped onto a static floor comes to rest on it, at any world
// scale, and the world then leaves it alone.
struct FallCase {
    const char* name;
    // Scales gravity and tolerances, so one test body serves worlds of different units.
    float unitsPerMeter;
    float side;  // of the box and the floor's thickness
};

class DynamicFall : public ::testing::TestWithParam<FallCase> {};

TEST_P(DynamicFall, BoxFallsAndRestsOnTheFloor) {
    const FallCase& c = GetParam();
    // Gravity is given in world units: at 100 units per metre it becomes -981.
    PhysicsWorld world({0.0f, -9.81f * c.unitsPerMeter}, c.unitsPerMeter);
    BoxCollider floor(world, {20.0f * c.side, c.side});
    BoxCollider box(world, {c.side, c.side});
    box.SetPosition({0.0f, 6.0f * c.side});
    box.SetBodyType(Engine::BodyType::Dynamic);
    // Without turning, the box stays level and the probes measured from its centre keep their
    // meaning.
    box.SetFixedRotation(true);
    EXPECT_EQ(box.GetBodyType(), Engine::BodyType::Dynamic);
    EXPECT_FALSE(floor.IsAwake()) << "static bodies never are";
    world.Step(0.02f);
    EXPECT_LT(box.Position().y, 6.0f * c.side) << "it falls";
    EXPECT_LT(box.Velocity().y, 0.0f);
    int steps = 0;
    // The limit of 1000 steps, 20 simulated seconds, ends the loop if the box never falls asleep.
    while (box.IsAwake() && steps < 1000) {
        world.Step(0.02f);
        ++steps;
    }
    EXPECT_LT(steps, 1000) << "it comes to rest";
    // Within the solver's skin of about 0.015 m.
    EXPECT_NEAR(box.Position().y, c.side, 0.015f * c.unitsPerMeter + 0.01f * c.side) << "on top of the floor";
    EXPECT_NEAR(box.Position().x, 0.0f, 0.01f * c.side);
    EXPECT_TRUE(world.OverlapPoint({0.0f, c.side}) == &box);
    // The floor's top is at half a side and the box is one side tall, so it rests with its centre
    // at y = side. The probe lies 0.4 of a side from that centre both ways, just within the half
    // extent of 0.5.
    EXPECT_TRUE(box.OverlapPoint({0.4f * c.side, 1.4f * c.side})) << "its shape moved with it";
    const Vector2 rest = box.Position();
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    // Exact equality is intended: a sleeping body must not creep at all.
    EXPECT_EQ(box.Position(), rest);

    // Taking the floor away wakes it and it falls again.
    floor.SetEnabled(false);
    box.SetPosition(rest);
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    // Ten steps are 0.2 s, a fall of roughly 0.2 m. That is above the limit in both cases: 0.1 m
    // for the metre box and 4 units, or 0.04 m, for the canvas one.
    EXPECT_LT(box.Position().y, rest.y - 0.1f * c.side);
}

// The second case is a box of 40 units at 100 units per metre, so 0.4 m in physical terms.
INSTANTIATE_TEST_SUITE_P(PhysicsWorld, DynamicFall,
                         ::testing::Values(FallCase{"Metres", 1.0f, 1.0f}, FallCase{"CanvasUnits", 100.0f, 40.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collider, SensorsAreFoundButPushNothing) {
    PhysicsWorld world({0.0f, -100.0f}, 10.0f);
    BoxCollider sensor(world, {10.0f, 2.0f});
    sensor.SetSensor(true);
    BoxCollider box(world, {2.0f, 2.0f});
    box.SetPosition({0.0f, 5.0f});
    box.SetBodyType(Engine::BodyType::Dynamic);
    box.SetVelocity({0.0f, -20.0f});
    // Read back before any step, so this checks that the velocity survives conversion to the
    // solver's units and back.
    EXPECT_NEAR(box.Velocity().y, -20.0f, 1e-4f) << "in world units";
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    // The box starts at y = 5 above a sensor covering y from -1 to 1, so ending below -10 means it
    // passed right through.
    EXPECT_LT(box.Position().y, -10.0f) << "fell through the sensor";
    EXPECT_EQ(world.OverlapPoint({3.0f, 0.0f}), &sensor);
    EXPECT_TRUE(sensor.IsSensor());
}

TEST(Collider, DestroyedDynamicColliderLeavesTheWorldStepping) {
    PhysicsWorld world;
    auto box = std::make_unique<BoxCollider>(world);
    box->SetBodyType(Engine::BodyType::Dynamic);
    world.Step(0.02f);
    // Destroyed between two steps while its body is dynamic; the next step must run without it,
    // and the count drops to 0.
    box.reset();
    world.Step(0.02f);
    EXPECT_EQ(world.ColliderCount(), 0);
    EXPECT_EQ(world.StepCount(), 2);
}

TEST(Collider, OutlivingItsWorldIsHarmless) {
    auto world = std::make_unique<PhysicsWorld>();
    BoxCollider box(*world);
    CapsuleCollider capsule(*world);
    world.reset();
    // With the world gone, setters still update the collider's own transform, so Position answers
    // correctly, while an overlap test finds nothing even at the box's centre.
    box.SetTransform({1.0f, 1.0f}, 30.0f, {2.0f, 2.0f});
    capsule.SetDirection(CapsuleDirection::Horizontal);
    EXPECT_FALSE(box.OverlapPoint({1.0f, 1.0f}));
    EXPECT_EQ(box.Position(), (Vector2{1.0f, 1.0f}));
}

}  // namespace
