/*
 * Runs two event relays against real engine objects. The first test moves one collider onto
 * another and away again, and checks that a watching source forwards one enter, one stay and one
 * exit. The second plays a short particle burst and checks that the stop event arrives only after
 * the particle count has dropped to zero. Both keep their subscription handles in locals, so the
 * callbacks stay registered until the test ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tools/widgets/EventRelays.h"

namespace {

using Veltro::Tools::ParticleStopTriggerSource;
using Veltro::Tools::TriggerSource;

class EventRelaysTest : public UiTest::UiFixture {};

TEST_F(EventRelaysTest, TriggerSourcePassesOnWhatItsColliderMeetsUntilItGoes) {
    Engine::PhysicsWorld world;
    Engine::BoxCollider sensor(world, {2, 2});
    Engine::BoxCollider wall(world, {1, 1});
    wall.SetPosition({5, 0});
    auto& source = MakeRect("Sensor").gameObject().AddComponent<TriggerSource>();
    source.Watch(sensor);
    EXPECT_TRUE(sensor.IsTrigger());
    std::vector<const Engine::Collider*> entered, stayed, left;
    auto a = source.OnEnter.Subscribe([&](Engine::Collider& c) { entered.push_back(&c); });
    auto b = source.OnStay.Subscribe([&](Engine::Collider& c) { stayed.push_back(&c); });
    auto c = source.OnExit.Subscribe([&](Engine::Collider& c) { left.push_back(&c); });

    sensor.SetPosition({5, 0});
    // The first step at the overlap gives the enter, the second the stay and the step after moving
    // away the exit, so each list ends with the wall exactly once.
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    sensor.SetPosition({0, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(entered, std::vector<const Engine::Collider*>{&wall});
    EXPECT_EQ(stayed, std::vector<const Engine::Collider*>{&wall});
    EXPECT_EQ(left, std::vector<const Engine::Collider*>{&wall});

    Engine::Destroy(source);
    app->Step();
    // The same overlap again, with the subscriptions still held: a source that kept relaying would
    // add a second entry.
    sensor.SetPosition({5, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(entered.size(), 1u) << "a destroyed source passes nothing on";
}

TEST_F(EventRelaysTest, ParticleStopTriggerSourceRaisesOnceTheLastParticleIsGone) {
    Engine::ParticleSettings burst;
    burst.looping = false;
    burst.duration = 0.1f;
    // With no continuous emission, the five particles of the burst at time 0 are the only ones.
    burst.rateOverTime = 0;
    burst.bursts = {{0.0f, 5}};
    burst.startLifetime = 0.2f;
    burst.randomSeed = 7;
    Engine::GameObject& object = MakeRect("Puff").gameObject();
    auto& particles = object.AddComponent<Engine::Ui::ParticleRenderer>(burst);
    auto& source = object.AddComponent<ParticleStopTriggerSource>();
    int stopped = 0;
    auto sub = source.Stopped.Subscribe([&] { ++stopped; });

    particles.system().Play();
    app->Step();
    app->Step();
    EXPECT_GT(particles.system().particleCount(), 0);
    EXPECT_EQ(stopped, 0) << "not while particles live";
    app->RunFrames(60);
    EXPECT_EQ(particles.system().particleCount(), 0);
    EXPECT_EQ(stopped, 1);
}

}  // namespace
