#pragma once
#include "platform/core/Math.h"
#include "platform/core/PlayerLoop.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Engine {

// A constant, or a value picked at random between min and max for each particle.
struct MinMaxFloat {
    float min = 0.0f, max = 0.0f;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

struct MinMaxColor {
    Color min = Color::white(), max = Color::white();
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}
    constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
};

enum class EmissionShape { Point, Circle, Box };
enum class SimulationSpace { Local, World };
enum class ParticleBlend { Normal, Additive };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

struct ParticleSettings {
    // Main.
    float duration = 1.0f;
    bool looping = true;
    int maxParticles = 256;
    MinMaxFloat startLifetime = 1.0f;
    MinMaxFloat startSpeed = 100.0f;
    MinMaxFloat startSize = 10.0f;
    MinMaxColor startColor;
    float gravityModifier = 0.0f;
    Vector2 gravity{0.0f, -9.81f};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Shape: Point emits around `direction` within `spreadDegrees`; Circle emits from inside
    // the radius (or its edge) outwards; Box emits from inside the box along `direction`.
    EmissionShape shape = EmissionShape::Point;
    float radius = 1.0f;
    bool emitFromEdge = false;
    Vector2 boxSize{1.0f, 1.0f};
    Vector2 direction{0.0f, 1.0f};
    float spreadDegrees = 360.0f;
    // Over lifetime: colour multiplied from start to end, size multiplied likewise.
    Color startColorMultiplier = Color::white();
    Color endColorMultiplier{1, 1, 1, 0};
    float endSizeMultiplier = 1.0f;
    ParticleBlend blend = ParticleBlend::Normal;
    // 0: seeded from Engine::Random when made.
    std::uint32_t randomSeed = 0;
};

// One particle to draw: centre and size in the emitter's space of output (world), colour faded.
struct ParticleQuad {
    Vector2 position;
    float size = 0.0f;
    Color32 color;
};

// A particle emitter with a fixed-capacity pool: nothing is allocated after construction.
// Positions use y up like the UI; the renderer maps them.
class ParticleSystem {
public:
    explicit ParticleSystem(ParticleSettings settings = {});
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    // Changes the start colour of new particles.
    void SetStartColor(MinMaxColor color) { settings_.startColor = color; }

    // The emitter's position in world space; local-space particles move with it.
    void SetPosition(Vector2 position) { position_ = position; }
    Vector2 position() const { return position_; }

    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear();
    // Emits now, whether playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Emitting, or any particle still alive.
    bool IsAlive() const { return emitting_ || count_ > 0; }
    int particleCount() const { return count_; }
    float time() const { return time_; }

    // Called once when the system stops being alive after playing.
    void SetStoppedCallback(std::function<void()> callback) { onStopped_ = std::move(callback); }

    void Update(float deltaTime);
    // Updates every Update phase with Time::deltaTime (or unscaled) until the handle goes.
    [[nodiscard]] PlayerLoop::Handle Attach(PlayerLoop& loop, int order = LoopOrder::Components);

    // The live particles, refreshed by Update.
    std::span<const ParticleQuad> Quads() const { return {quads_.data(), static_cast<std::size_t>(count_)}; }

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.0f;
        Color color;
    };

    float Next01();
    float Pick(MinMaxFloat v);
    void Spawn();
    void EmitBetween(float from, float to);
    void WriteQuads();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::vector<ParticleQuad> quads_;
    int count_ = 0;
    Vector2 position_;
    bool playing_ = false;
    bool emitting_ = false;
    bool wasAlive_ = false;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::uint32_t rng_ = 1;
    std::function<void()> onStopped_;
};

}  // namespace Engine
