/*
 * Steps particle systems by fixed amounts of time and checks how many particles live, where they
 * are and how they look. Most tests start from the settings in Quiet, switch on the one feature
 * they examine and call Update themselves, so the counts can be worked out by hand. The last test
 * lets a PlayerLoop do the updating and also checks that running frames does not allocate.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::ParticleSettings;
using Engine::ParticleSystem;
using Engine::Vector2;

// No continuous emission, no speed and a fixed seed: particles come from bursts or Emit alone, and
// random choices repeat from run to run.
ParticleSettings Quiet() {
    ParticleSettings s;
    s.rateOverTime = 0.0f;
    s.startSpeed = 0.0f;
    s.randomSeed = 7;
    return s;
}

TEST(ParticleSystem, BurstLivesItsLifetimeThenTheSystemStops) {
    ParticleSettings s = Quiet();
    s.looping = false;
    s.duration = 1.0f;
    s.startLifetime = 1.0f;
    s.bursts = {{0.0f, 10}, {0.5f, 4}};
    ParticleSystem ps(s);
    int stopped = 0;
    ps.SetStoppedCallback([&] { ++stopped; });

    // Play sends out the burst at time 0 immediately, before the first Update.
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Update(0.5f);
    EXPECT_EQ(ps.particleCount(), 14);
    ps.Update(0.5f);  // the first burst reaches its lifetime
    EXPECT_EQ(ps.particleCount(), 4);
    // At 1.0 the duration is over, so emission ends, but the four particles born at 0.5 live until
    // 1.5 and keep the system alive.
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    ps.Update(0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_FALSE(ps.IsPlaying());
    // Another update after the end must not report the stop a second time.
    ps.Update(0.5f);
    EXPECT_EQ(stopped, 1);
}

TEST(ParticleSystem, RateOverTimeReachesASteadyCount) {
    ParticleSettings s = Quiet();
    s.rateOverTime = 8.0f;
    s.startLifetime = 0.5f;
    ParticleSystem ps(s);
    ps.Play();
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i) {
        ps.Update(0.125f);
        counts.push_back(ps.particleCount());
    }
    // 8 per second over 0.125 s is one particle per step, and a lifetime of 0.5 s is four steps,
    // so from the fourth step on one dies for each one born. 0.125 is exact in binary, so no
    // rounding shifts these counts.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4, 4, 4, 4}));
    EXPECT_NEAR(ps.time(), 0.0f, 1e-6f);  // looped once
}

TEST(ParticleSystem, LoopingRepeatsBurstsAndCapacityCaps) {
    ParticleSettings s = Quiet();
    s.duration = 1.0f;
    s.startLifetime = 5.0f;
    s.maxParticles = 8;
    s.bursts = {{0.0f, 3}};
    ParticleSystem ps(s);
    ps.Play();
    ps.Update(0.6f);
    EXPECT_EQ(ps.particleCount(), 3);
    ps.Update(0.6f);  // wraps: the burst at 0 goes out again
    EXPECT_EQ(ps.particleCount(), 6);
    // The third pass would bring the total to 9, but maxParticles holds it at 8. The lifetime of 5
    // means none has died by then.
    ps.Update(1.0f);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST(ParticleSystem, StopWithAndWithoutClearing) {
    ParticleSettings s = Quiet();
    s.startLifetime = 1.0f;
    ParticleSystem ps(s);
    ps.Play();
    ps.Emit(5);
    // A plain Stop ends emission but lets living particles run out their time; at 0.5 of a
    // lifetime of 1 all five remain.
    ps.Stop();
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    ps.Update(0.5f);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Stop(Engine::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, MotionFadeAndSimulationSpace) {
    ParticleSettings s = Quiet();
    s.startLifetime = 1.0f;
    s.startSize = 10.0f;
    s.endSizeMultiplier = 0.0f;
    s.startColor = Engine::Color{1, 0, 0, 1};
    s.gravityModifier = 2.0f;
    s.gravity = {0, -10};
    for (auto space : {Engine::SimulationSpace::Local, Engine::SimulationSpace::World}) {
        s.simulationSpace = space;
        ParticleSystem ps(s);
        ps.SetPosition({100, 100});
        // Emit works without Play, and Update still ages and moves what was emitted.
        ps.Emit(1);
        // Moving the system after the emission separates the two spaces: a Local particle follows
        // to x = 200, a World one stays at 100.
        ps.SetPosition({200, 100});
        ps.Update(0.5f);
        ASSERT_EQ(ps.Quads().size(), 1u);
        const auto& q = ps.Quads()[0];
        EXPECT_FLOAT_EQ(q.position.x, space == Engine::SimulationSpace::Local ? 200.0f : 100.0f);
        // Velocity is updated before position: -20 * 0.5 = -10, then -10 * 0.5 = -5, so y is 95.
        // Exact free fall would give 97.5.
        EXPECT_FLOAT_EQ(q.position.y, 100.0f - 20.0f * 0.5f * 0.5f);  // one step of v += g dt
        EXPECT_FLOAT_EQ(q.size, 5.0f);
        // Halfway through its life the size is halfway from 10 to 0, and an alpha of 0.5 * 255 =
        // 127.5 rounds to 128.
        EXPECT_EQ(q.color, Engine::Color32(255, 0, 0, 128));
    }
}

TEST(ParticleSystem, ShapesAndRandomStartValues) {
    ParticleSettings s = Quiet();
    s.shape = Engine::EmissionShape::Circle;
    s.radius = 50.0f;
    s.emitFromEdge = true;
    s.startSpeed = Engine::MinMaxFloat(10.0f, 20.0f);
    s.startColor = Engine::MinMaxColor(Engine::Color{0, 0, 0, 1}, Engine::Color{1, 1, 1, 1});
    s.endColorMultiplier = Engine::Color::white();
    ParticleSystem ps(s);
    // No Update follows, so the start speed has not moved anything and the particles still sit on
    // the rim.
    ps.Emit(50);
    bool varied = false;
    for (const auto& q : ps.Quads()) {
        EXPECT_NEAR(q.position.Magnitude(), 50.0f, 1e-3f);
        varied |= q.color != ps.Quads()[0].color;
    }
    EXPECT_TRUE(varied);

    s.shape = Engine::EmissionShape::Box;
    s.boxSize = {40, 10};
    ParticleSystem box(s);
    box.Emit(50);
    for (const auto& q : box.Quads()) {
        // boxSize is the full extent around the centre, so the limits are half of 40 and half of
        // 10.
        EXPECT_LE(std::fabs(q.position.x), 20.0f);
        EXPECT_LE(std::fabs(q.position.y), 5.0f);
    }
}

TEST(ParticleSystem, RunsFromThePlayerLoopWithoutAllocating) {
    // Time is static state shared with other tests, hence the reset here and again at the end.
    Engine::Time::Reset();
    ParticleSettings s = Quiet();
    s.rateOverTime = 100.0f;
    s.startLifetime = 0.2f;
    s.startSpeed = 5.0f;
    ParticleSystem ps(s);
    Engine::PlayerLoop loop;
    // Declared after the loop and the system, so the handle is destroyed before either of them.
    auto handle = ps.Attach(loop);
    ps.Play();
    // The frame delta has to be set first, as the attached system gets its step through the loop
    // and not as an argument.
    const auto frame = [&] {
        Engine::Time::BeginFrame(0.05, Engine::Time::realtimeSinceStartup() + 0.05);
        loop.Run(Engine::LoopPhase::Update);
    };
    frame();
    EXPECT_EQ(ps.particleCount(), 5);
    // Opened after a single frame with 5 particles alive. The count still climbs towards about 20,
    // 5 per frame over four frames of life, so this growth must not allocate either.
    Granulo::Testing::AllocationScope scope;
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(scope.ThisThread(), 0u);
    EXPECT_GT(ps.particleCount(), 10);
    Engine::Time::Reset();
}

}  // namespace
