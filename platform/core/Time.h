#pragma once
#include <cstdint>

namespace Engine {

// The engine clock as the game reads it. The App advances it once per frame and
// once per fixed step; inside a fixed step deltaTime reads fixedDeltaTime.
class Time {
public:
    static constexpr float MaximumDeltaTime = 0.3333f;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);

    // Driven by the App (and by tests that run a loop by hand).
    static void BeginFrame(double unscaledFrameSeconds, double realtimeSinceStartup);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Back to the state of a fresh start (tests).
    static void Reset();
};

}  // namespace Engine
