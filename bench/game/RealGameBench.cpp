// The real game, composed headless as the executable composes it, in an endless
// (Beta) level started from the home window and played through the input system
// (see EndlessGame), against the bare App loop in the same run. Only frames of
// steady play count: the start-up, the countdown and whatever follows a restart
// until the field runs again are left out of time, frames and allocations.
// With the counting allocator, GRANULO_ALLOCATION_SITES=1 in the environment prints
// where the allocations of the timed play frames come from (=N: the N most frequent
// call stacks, at least 20).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bench/game/EndlessGame.h"
#include "bench/game/FrameMeasure.h"
#include "game/field/model/Field.h"
#ifdef GRANULO_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"
#include "tests/support/AllocationSites.h"
#endif

namespace {

using Veltro::Granulo::EndlessGame;
using namespace Veltro::Granulo::Bench;

// Heap allocations on every thread; none counted without the counting allocator.
class AllocationTally {
public:
    std::size_t Now() const {
#ifdef GRANULO_COUNT_ALLOCATIONS
        return scope_.AllThreads();
#else
        return 0;
#endif
    }

private:
#ifdef GRANULO_COUNT_ALLOCATIONS
    ::Granulo::Testing::AllocationScope scope_;
#endif
};

// The call sites of the allocations made while play frames run, when asked for.
class SiteTrace {
public:
    SiteTrace() {
#ifdef GRANULO_COUNT_ALLOCATIONS
        if (const char* on = std::getenv("GRANULO_ALLOCATION_SITES"); on && *on && *on != '0') {
            stacks_ = std::max(20, std::atoi(on));
            sites_ = std::make_unique<::Granulo::Testing::AllocationSites>();
            sites_->Pause();
        }
#endif
    }
    // Before a frame: whether it may count.
    void Record(bool on) {
#ifdef GRANULO_COUNT_ALLOCATIONS
        if (!sites_) return;
        if (on) sites_->Resume();
        else sites_->Pause();
#else
        (void)on;
#endif
    }
    // After a frame that was recorded: whether it counted.
    void Keep(bool kept) {
#ifdef GRANULO_COUNT_ALLOCATIONS
        if (!sites_) return;
        if (!kept) sites_->Discard();
        sites_->Pause();
#else
        (void)kept;
#endif
    }
    ~SiteTrace() {
#ifdef GRANULO_COUNT_ALLOCATIONS
        if (sites_) sites_->Report(stderr, 60, stacks_);
#endif
    }

private:
#ifdef GRANULO_COUNT_ALLOCATIONS
    std::unique_ptr<::Granulo::Testing::AllocationSites> sites_;
    int stacks_ = 20;
#endif
};

// Runs frames until `steadyFrames` of them were steady play; false when the play
// does not come within the frame limit. onFrame(playing, kept) after each frame:
// whether it began in play, and whether it also ended in play on the same field with
// nothing else going on (no button pressed, no control lessons) at either end.
template <class OnFrame>
bool Play(EndlessGame& game, std::int64_t steadyFrames, OnFrame&& onFrame) {
    const std::int64_t limit = game.Frames() + steadyFrames * 4 + 20000;
    std::int64_t steady = 0;
    while (steady < steadyFrames) {
        if (game.Frames() >= limit) return false;
        const bool playing = game.Playing();
        const bool aside = game.Aside();
        const auto* field = game.CurrentField();
        onFrame(playing, false, true);
        game.RunFrame();
        onFrame(playing, playing && !aside && !game.Aside() && game.Playing() && game.CurrentField() == field, false);
        if (playing) ++steady;
    }
    onFrame(false, false, true);
    return true;
}

// args: width, height, steady frames of warm-up, steady frames timed.
void EndlessPlay(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto warm = state.range(2), timed = state.range(3);
    for (auto _ : state) {
        EndlessGame game({.widthX = width, .heightY = height, .seed = 1});
        if (!Play(game, warm, [](bool, bool, bool) {})) {
            state.SkipWithError("the endless level never got going");
            return;
        }
        const int levels = game.LevelsSeen(), landings = game.Landings(), regions = game.RegionsCleared();
        const int restarts = game.Restarts(), recoveries = game.Recoveries();
        const auto frames = game.Frames();
        // Time runs over the frames that begin in play; allocations count in the frames
        // that also end in play on the same field (not those that restart it) and have
        // nothing else going on.
        Stopwatch watch;
        AllocationTally tally;
        SiteTrace sites;
        std::size_t allocations = 0, before = 0;
        const bool ok = Play(game, timed, [&](bool playing, bool kept, bool starting) {
            if (starting) {
                if (playing) watch.Start();
                else watch.Stop();
                sites.Record(playing);
                before = tally.Now();
            } else {
                if (kept) allocations += tally.Now() - before;
                sites.Keep(kept);
            }
        });
        if (!ok) {
            state.SkipWithError("the play stopped for good");
            return;
        }
        const auto* field = game.CurrentField();
        if (!field || field->widthX != width || field->heightY != height) {
            state.SkipWithError("the field does not have the size asked for");
            return;
        }
        Report(state, watch.Total(), static_cast<double>(timed));
        state.counters["all_frames"] = static_cast<double>(game.Frames() - frames);
        state.counters["levels"] = game.LevelsSeen() - levels;
        state.counters["landings"] = game.Landings() - landings;
        state.counters["regions"] = game.RegionsCleared() - regions;
        state.counters["restarts"] = game.Restarts() - restarts;
        state.counters["recoveries"] = game.Recoveries() - recoveries;
#ifdef GRANULO_COUNT_ALLOCATIONS
        state.counters["allocations"] = static_cast<double>(allocations);
#endif
    }
}

BENCHMARK(BareLoop)->Arg(12000)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(EndlessPlay)
    ->Args({80, 140, 1200, 10000})
    ->Args({320, 560, 1200, 3000})
    ->ArgNames({"w", "h", "warm", "timed"})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
