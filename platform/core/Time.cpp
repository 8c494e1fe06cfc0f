/*
 * Holds the one clock state behind the static accessors. BeginFrame advances the scaled and
 * unscaled frame clocks, while BeginFixedStep advances the fixed clock and switches deltaTime()
 * and time() to fixed values until EndFixedStep.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

TimeState state;

}  // namespace

float Time::deltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime; }
float Time::unscaledDeltaTime() { return state.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state.fixedDeltaTime; }
float Time::timeScale() { return state.timeScale; }
double Time::time() { return state.inFixedStep ? state.fixedTime : state.time; }
double Time::unscaledTime() { return state.unscaledTime; }
double Time::fixedTime() { return state.fixedTime; }
double Time::realtimeSinceStartup() { return state.realtime; }
std::int64_t Time::frameCount() { return state.frameCount; }
bool Time::inFixedTimeStep() { return state.inFixedStep; }

void Time::SetTimeScale(float scale) {
    if (scale < 0.0f) throw std::invalid_argument("Time scale can not be negative");
    state.timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0.0f)) throw std::invalid_argument("Fixed delta time must be positive");
    state.fixedDeltaTime = seconds;
}

void Time::BeginFrame(double unscaledFrameSeconds, double realtimeSinceStartup) {
    // A negative frame length counts as zero, so neither frame clock runs backwards.
    const float unscaled = static_cast<float>(std::max(0.0, unscaledFrameSeconds));
    state.unscaledDeltaTime = unscaled;
    // The cap comes before the scale and touches scaled time only: a 1 s frame at scale 2 gives
    // 0.6666 here, while unscaledTime grows by 1.
    state.deltaTime = std::min(unscaled, MaximumDeltaTime) * state.timeScale;
    state.time += state.deltaTime;
    state.unscaledTime += unscaled;
    state.realtime = realtimeSinceStartup;
    ++state.frameCount;
}

void Time::BeginFixedStep() {
    state.inFixedStep = true;
    // Advanced before the step's work, so with the defaults the first step reads 0.02, not 0.
    state.fixedTime += state.fixedDeltaTime;
}

void Time::EndFixedStep() { state.inFixedStep = false; }

void Time::Reset() { state = TimeState{}; }

}  // namespace Engine
