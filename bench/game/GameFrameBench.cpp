// Whole-game frames: one falling-block level in scripted steady play, run by the
// engine's App headless, against the bare App loop in the same run. Figures are
// frames per second of wall time, the multiple of real time (a frame stands for
// 1/120 s) and process CPU time over wall time (worker threads included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "bench/game/LevelFixture.h"
#ifdef GRANULO_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"
#endif
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/core/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderBackend.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

namespace {

using Veltro::Granulo::LevelFixture;
using Clock = std::chrono::steady_clock;

constexpr double RealFrameSeconds = 1.0 / 120.0;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Span {
    double wall = 0;
    double cpu = 0;
};

template <class F>
Span Measure(F&& f) {
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = Clock::now();
    f();
    return {std::chrono::duration<double>(Clock::now() - t0).count(), ProcessCpuSeconds() - cpu0};
}

void Report(benchmark::State& state, Span s, double frames) {
    state.SetIterationTime(s.wall);
    const double fps = frames / s.wall;
    state.counters["frames_per_s"] = fps;
    state.counters["x_realtime"] = fps * RealFrameSeconds;
    state.counters["cpu_per_wall"] = s.cpu / s.wall;
    state.counters["us_per_frame"] = s.wall * 1e6 / frames;
}

// args: width, height, untimed frames of play first, timed frames.
void GameFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto warm = state.range(2), timed = state.range(3);
    for (auto _ : state) {
        LevelFixture level({.widthX = width, .heightY = height, .seed = 1});
        level.RunFrames(warm);
        const Span s = Measure([&] { level.RunFrames(timed); });
        Report(state, s, static_cast<double>(timed));
        state.counters["regions"] = level.RegionsCleared();
        state.counters["landings"] = level.BlocksLanded();
        state.counters["levels"] = level.LevelsStarted();
    }
}

// From the first frame: the two halves separately, to show whether frames grow dearer as sand piles up.
void GameFrameHalves(benchmark::State& state) {
    const auto half = state.range(0) / 2;
    for (auto _ : state) {
        LevelFixture level({.seed = 1});
        const Span a = Measure([&] { level.RunFrames(half); });
        const Span b = Measure([&] { level.RunFrames(half); });
        Report(state, {a.wall + b.wall, a.cpu + b.cpu}, static_cast<double>(2 * half));
        state.counters["us_first_half"] = a.wall * 1e6 / static_cast<double>(half);
        state.counters["us_second_half"] = b.wall * 1e6 / static_cast<double>(half);
    }
}

#ifdef GRANULO_COUNT_ALLOCATIONS
// Heap allocations over frames of scripted play (landings, clears, level restarts),
// after the first seconds.
void Allocations(benchmark::State& state) {
    const auto frames = state.range(0);
    for (auto _ : state) {
        LevelFixture level({.seed = 1});
        level.RunFrames(1200);
        const int levels = level.LevelsStarted(), regions = level.RegionsCleared(), landings = level.BlocksLanded();
        Span s;
        std::size_t count = 0;
        {
            ::Granulo::Testing::AllocationScope scope;
            s = Measure([&] { level.RunFrames(frames); });
            count = scope.AllThreads();
        }
        Report(state, s, static_cast<double>(frames));
        state.counters["allocations"] = static_cast<double>(count);
        state.counters["levels"] = level.LevelsStarted() - levels;
        state.counters["regions"] = level.RegionsCleared() - regions;
        state.counters["landings"] = level.BlocksLanded() - landings;
    }
}

BENCHMARK(Allocations)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

// The baseline: the same App and headless output running frames with an empty canvas.
void BareLoop(benchmark::State& state) {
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

BENCHMARK(BareLoop)->Arg(12000)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GameFrameHalves)->Arg(12000)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GameFrame)
    ->Args({80, 140, 3000, 9000})
    ->Args({320, 560, 6000, 3000})
    ->ArgNames({"w", "h", "warm", "timed"})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
