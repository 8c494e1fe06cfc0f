/*
 * Simulates a particle emitter on a fixed pool whose first count_ entries are the live particles.
 * Update ages and moves them, then emits bursts and the steady rate, and finally turns the live
 * ones into quads for drawing. Play, Emit and Update all create particles through Spawn. wasAlive_
 * remembers that the system has been active, so that Clear or Update, whichever sees it end, calls
 * the stopped callback once.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <cmath>

namespace Engine {

ParticleSystem::ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {
    // The pool is sized only here, so a later change to maxParticles through settings() does not
    // alter the capacity.
    const int capacity = std::max(0, settings_.maxParticles);
    particles_.resize(static_cast<std::size_t>(capacity));
    quads_.resize(static_cast<std::size_t>(capacity));
    // The generator needs a non-zero state, because xorshift maps 0 to 0 and would repeat it
    // forever.
    rng_ = settings_.randomSeed != 0 ? settings_.randomSeed
                                     : static_cast<std::uint32_t>(Random::Range(1, 0x7fffffff));
}

float ParticleSystem::Next01() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// A constant draws no random number, so turning a constant into a range shifts the sequence that a
// fixed seed gives.
float ParticleSystem::Pick(MinMaxFloat v) { return v.min == v.max ? v.min : Mathf::LerpUnclamped(v.min, v.max, Next01()); }

void ParticleSystem::Play() {
    if (!playing_) {
        time_ = 0.0f;
        rateCarry_ = 0.0f;
        // Bursts at time 0 go out at once.
        playing_ = emitting_ = true;
        // The range excludes its lower end, so it starts below 0 to include bursts at time 0. The
        // next Update starts from 0 and does not repeat them.
        EmitBetween(-1.0f, 0.0f);
    }
    playing_ = emitting_ = true;
    wasAlive_ = true;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    playing_ = emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    count_ = 0;
    // While still emitting the system counts as alive, so clearing it then does not report a stop.
    if (wasAlive_ && !IsAlive()) {
        wasAlive_ = false;
        if (onStopped_) onStopped_();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    if (count > 0) wasAlive_ = true;
    // Quads() covers count_ entries, so the new ones must be filled before anyone reads them.
    WriteQuads();
}

void ParticleSystem::Spawn() {
    // When the pool is full, new particles are dropped and the live ones are kept.
    if (count_ >= static_cast<int>(particles_.size())) return;
    const ParticleSettings& s = settings_;
    Vector2 offset, dir = s.direction.Normalized();
    const auto spread = [&](Vector2 d) {
        const float a = (Next01() - 0.5f) * s.spreadDegrees * Mathf::Deg2Rad;
        const float c = std::cos(a), sn = std::sin(a);
        return Vector2{d.x * c - d.y * sn, d.x * sn + d.y * c};
    };
    switch (s.shape) {
        case EmissionShape::Point: dir = spread(dir); break;
        case EmissionShape::Circle: {
            const float a = Next01() * 2.0f * Mathf::PI;
            const Vector2 out{std::cos(a), std::sin(a)};
            // The square root spreads particles evenly over the area: a quarter of the draws fall
            // below 0.25 and land within half the radius, which is a quarter of the disc.
            const float r = s.emitFromEdge ? s.radius : s.radius * std::sqrt(Next01());
            offset = out * r;
            dir = out;
            break;
        }
        case EmissionShape::Box:
            offset = {(Next01() - 0.5f) * s.boxSize.x, (Next01() - 0.5f) * s.boxSize.y};
            dir = spread(dir);
            break;
    }
    Particle& p = particles_[static_cast<std::size_t>(count_++)];
    // World particles take the emitter's position once, at birth. Local ones store only the
    // offset, and WriteQuads adds the current position.
    p.position = s.simulationSpace == SimulationSpace::World ? position_ + offset : offset;
    p.velocity = dir * Pick(s.startSpeed);
    p.age = 0.0f;
    // The lower bound keeps the division by lifetime in WriteQuads away from zero.
    p.lifetime = std::max(1e-4f, Pick(s.startLifetime));
    p.size = Pick(s.startSize);
    p.color = s.startColor.min == s.startColor.max ? s.startColor.min
                                                   : Color::Lerp(s.startColor.min, s.startColor.max, Next01());
}

// Bursts whose time lies in (from, to], in the loop's own time.
void ParticleSystem::EmitBetween(float from, float to) {
    for (const ParticleBurst& b : settings_.bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Update(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move.
    const Vector2 g = settings_.gravity * settings_.gravityModifier;
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put because that particle has not
            // been stepped yet. Removal is cheap but changes the order.
            p = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Emit.
    if (emitting_) {
        const float start = time_;
        float end = time_ + dt;
        const float duration = std::max(settings_.duration, 1e-4f);
        // A one-shot system emits only up to its duration: at time 0.95 of 1 with a step of 0.1,
        // the rate counts 0.05.
        if (!settings_.looping && end >= duration) end = duration;
        EmitBetween(start, std::min(end, duration));
        rateCarry_ += settings_.rateOverTime * (end - start);
        // The fraction carries over between steps: a rate of 10 with steps of 0.016 adds 0.16 each
        // time, so the seventh step reaches 1.12, emits one and keeps 0.12.
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) Spawn();
        time_ = end;
        if (time_ >= duration) {
            if (settings_.looping) {
                // One long step may cross several loops, and each pass fires the bursts of the
                // loop it enters. With a duration of 1, a time of 2.5 wraps to 1.5 and then 0.5.
                while (time_ >= duration) {
                    time_ -= duration;
                    EmitBetween(-1.0f, time_);
                }
            } else {
                emitting_ = false;
            }
        }
    }
    WriteQuads();
    if (!IsAlive()) playing_ = false;
    if (wasAlive_ && !IsAlive()) {
        // Cleared before the call, so a callback that plays the system again can set it anew.
        wasAlive_ = false;
        if (onStopped_) onStopped_();
    }
}

void ParticleSystem::WriteQuads() {
    const Vector2 origin = settings_.simulationSpace == SimulationSpace::Local ? position_ : Vector2{};
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<std::size_t>(i)];
        const float t = Mathf::Clamp01(p.age / p.lifetime);
        ParticleQuad& q = quads_[static_cast<std::size_t>(i)];
        q.position = origin + p.position;
        q.size = p.size * Mathf::LerpUnclamped(1.0f, settings_.endSizeMultiplier, t);
        q.color = Color32::From(p.color * Color::Lerp(settings_.startColorMultiplier, settings_.endColorMultiplier, t));
    }
}

PlayerLoop::Handle ParticleSystem::Attach(PlayerLoop& loop, int order) {
    // The callback holds a raw this, so the handle must be released before the system is
    // destroyed.
    return loop.Add(LoopPhase::Update, order, [this] {
        Update(settings_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

}  // namespace Engine
