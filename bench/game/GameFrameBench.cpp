// Whole-game frames: one falling-block level in scripted steady play, run by the
// engine's App headless, against the bare App loop in the same run. Figures are
// frames per second of wall time, the multiple of real time (a frame stands for
// 1/120 s) and process CPU time over wall time (worker threads included).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/FrameMeasure.h"
#include "bench/game/LevelFixture.h"
#ifdef GRANULO_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"
#endif

namespace {

using Veltro::Granulo::LevelFixture;
using namespace Veltro::Granulo::Bench;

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
