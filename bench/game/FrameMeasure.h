#pragma once
// Wall and process CPU time of frame runs, reported as frames per second, the
// multiple of real time (a frame stands for 1/120 s) and CPU over wall time
// (worker threads included); and the bare App loop as the baseline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/core/PlayerLoop.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderBackend.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

namespace Veltro::Granulo::Bench {

inline constexpr double RealFrameSeconds = 1.0 / 120.0;

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Span {
    double wall = 0;
    double cpu = 0;
    Span& operator+=(const Span& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

template <class F>
Span Measure(F&& f) {
    const double cpu0 = ProcessCpuSeconds();
    const double wall0 = WallSeconds();
    f();
    return {WallSeconds() - wall0, ProcessCpuSeconds() - cpu0};
}

// A running span that can be opened and closed many times.
class Stopwatch {
public:
    void Start() {
        if (running_) return;
        running_ = true;
        cpu0_ = ProcessCpuSeconds();
        wall0_ = WallSeconds();
    }
    void Stop() {
        if (!running_) return;
        running_ = false;
        total_ += Span{WallSeconds() - wall0_, ProcessCpuSeconds() - cpu0_};
    }
    bool Running() const { return running_; }
    const Span& Total() const { return total_; }

private:
    bool running_ = false;
    double cpu0_ = 0;
    double wall0_ = 0;
    Span total_;
};

inline void Report(benchmark::State& state, Span s, double frames) {
    state.SetIterationTime(s.wall);
    const double fps = s.wall > 0 ? frames / s.wall : 0.0;
    state.counters["frames_per_s"] = fps;
    state.counters["x_realtime"] = fps * RealFrameSeconds;
    state.counters["cpu_per_wall"] = s.wall > 0 ? s.cpu / s.wall : 0.0;
    state.counters["us_per_frame"] = frames > 0 ? s.wall * 1e6 / frames : 0.0;
}

// The baseline: the same App and headless output running frames with an empty canvas.
inline void BareLoop(benchmark::State& state) {
    const auto frames = state.range(0);
    for (auto _ : state) {
        {
            Engine::App app;
            auto output = Engine::RenderBackend::CreateHeadlessRenderer();
            Engine::Screen::SetSize(Engine::RenderBackend::DefaultHeadlessWidth,
                                    Engine::RenderBackend::DefaultHeadlessHeight);
            Engine::SceneManager::CreateScene("Bare");
            Engine::GameObject& root = Engine::Ui::CreateObject("Canvas");
            auto& canvas = root.AddComponent<Engine::Ui::Canvas>();
            auto refresh = app.Loop().Add(Engine::LoopPhase::Render, 0, [&] { canvas.Refresh(); });
            const Span s = Measure([&] { app.RunFrames(frames); });
            Report(state, s, static_cast<double>(frames));
        }
        Engine::Application::Reset();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }
}

}  // namespace Veltro::Granulo::Bench
