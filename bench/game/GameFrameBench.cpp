// Whole-game frames: one falling-block level in scripted steady play, run by the
// engine's App headless, against the bare App loop in the same run. Figures are
// frames per second of wall time, the multiple of real time (a frame stands for
// 1/120 s) and process CPU time over wall time (worker threads included).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/game/FrameMeasure.h"
#include "bench/game/LevelFixture.h"
#include "platform/jobs/Jobs.h"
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
// Heap allocations over frames of scripted play (landings, clears, field restarts),
// after the first seconds, frame by frame: "allocations" counts the frames of play,
// "restart_allocations" the frames from a field's replacement to the end of its
// countdown (a new field, its texture, the level's subscriptions and routines are
// made there).
void Allocations(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto warm = state.range(2), frames = state.range(3);
    for (auto _ : state) {
        LevelFixture level({.widthX = width, .heightY = height, .seed = 1});
        level.RunFrames(warm);
        // The job workers start at the first fork, once.
        Engine::Jobs::ParallelFor(2, [](int) {});
        const int levels = level.LevelsStarted(), regions = level.RegionsCleared(), landings = level.BlocksLanded();
        Span s;
        std::size_t play = 0, restarts = 0;
        {
            ::Granulo::Testing::AllocationScope scope;
            s = Measure([&] {
                for (std::int64_t i = 0; i < frames; ++i) {
                    const int before = level.LevelsStarted();
                    const bool playing = level.Playing();
                    const std::size_t count = scope.AllThreads();
                    level.RunFrames(1);
                    const bool kept = playing && level.Playing() && level.LevelsStarted() == before;
                    (kept ? play : restarts) += scope.AllThreads() - count;
                }
            });
        }
        Report(state, s, static_cast<double>(frames));
        state.counters["allocations"] = static_cast<double>(play);
        state.counters["restart_allocations"] = static_cast<double>(restarts);
        state.counters["levels"] = level.LevelsStarted() - levels;
        state.counters["regions"] = level.RegionsCleared() - regions;
        state.counters["landings"] = level.BlocksLanded() - landings;
    }
}

BENCHMARK(Allocations)
    ->Args({80, 140, 1200, 10000})
    ->Args({320, 560, 3000, 10000})
    ->ArgNames({"w", "h", "warm", "frames"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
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
