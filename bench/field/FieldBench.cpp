// Sand step and region check of the field, each beside the same rules on a
// plain byte grid (colour ids in a uint8_t array, no objects) in the same run.
// A moving grain carries its shade, completion and animation values, so the
// grid keeps them beside the colours and copies them too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "platform/core/Random.h"

namespace {

using Veltro::Granulo::Cell;
using Veltro::Granulo::CellPool;
using Veltro::Granulo::Field;
using Veltro::Granulo::FieldParameters;
using Clock = std::chrono::steady_clock;

constexpr int W = 80;
constexpr int H = 140;

// Colour id per cell, row-major from the top-left: 0 empty, 1..9 grain.
using Layout = std::vector<std::uint8_t>;
using Pattern = std::function<std::uint8_t(int x, int y)>;

Layout MakeLayout(const Pattern& pattern) {
    Layout l(static_cast<std::size_t>(W * H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) l[static_cast<std::size_t>(x + W * y)] = pattern(x, y);
    return l;
}

void Load(Field& field, const Layout& l) {
    for (Cell* c : field.Cells()) {
        const int v = l[static_cast<std::size_t>(c->index.x + W * c->index.y)];
        c->isEmpty = v == 0;
        c->colorId = v == 0 ? -1 : v;
        c->isCompleted = false;
        c->wasCheckedForCompleting = false;
        c->UpdateColorViewId();
        c->MarkNeighborsAndSelf();  // the field looks at changed rows only
    }
}

// The baseline: a byte grid padded by a wall border.
class ByteGrid {
public:
    static constexpr std::uint8_t Empty = 0;
    static constexpr std::uint8_t Wall = 255;
    static constexpr int S = W + 2;

    // What a grain carries besides its colour.
    struct Grain {
        float animations[4];
        std::uint8_t shade;
        std::uint8_t completed;
    };

    ByteGrid()
        : g_(static_cast<std::size_t>(S * (H + 2)), Wall),
          grains_(g_.size(), Grain{}),
          visited_(g_.size()),
          dirty_(g_.size()),
          stack_(g_.size()) {}

    void Load(const Layout& l) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) g_[At(x, y)] = l[static_cast<std::size_t>(x + W * y)];
    }

    bool SandStep() {
        bool moved = false;
        std::uint8_t* g = g_.data();
        Grain* grains = grains_.data();
        for (int y = H - 1; y >= 0; --y) {
            for (int x = W - 1; x >= 0; --x) {
                const std::size_t i = At(x, y);
                const std::uint8_t c = g[i];
                if (c == Empty || c == Wall) continue;
                std::size_t t;
                if (CanBecome(g, i + S, c)) t = i + S;
                else if (CanBecome(g, i + S - 1, c) && CanBecome(g, i - 1, c)) t = i + S - 1;
                else if (CanBecome(g, i + S + 1, c) && CanBecome(g, i + 1, c)) t = i + S + 1;
                else continue;
                g[t] = c;
                grains[t] = grains[i];
                g[i] = Empty;
                Mark(i);
                Mark(t);
                moved = true;
            }
        }
        return moved;
    }

    bool CheckForLine() {
        std::uint8_t* g = g_.data();
        for (int y = 0; y <= H - 2; ++y) {
            std::size_t start = At(0, y);
            for (int x = 1; x < W && g[start] == Wall; ++x) ++start;
            if (g[start] == Wall || g[start] == Empty || visited_[start]) continue;
            if (Search(start)) return true;
        }
        std::memset(visited_.data(), 0, visited_.size());
        return false;
    }

private:
    static std::size_t At(int x, int y) { return static_cast<std::size_t>((x + 1) + S * (y + 1)); }
    // The redraw flags of a cell and its eight neighbours, as the rules require.
    void Mark(std::size_t i) {
        std::uint8_t* d = dirty_.data() + i;
        d[-S - 1] = d[-S] = d[-S + 1] = 1;
        d[-1] = d[0] = d[1] = 1;
        d[S - 1] = d[S] = d[S + 1] = 1;
    }
    static bool Blocks(std::uint8_t v, std::uint8_t c) { return v != Empty && v != Wall && v != c; }
    static bool CanBecome(const std::uint8_t* g, std::size_t i, std::uint8_t c) {
        return g[i] == Empty && !Blocks(g[i - S], c) && !Blocks(g[i + S], c) && !Blocks(g[i + 1], c) &&
               !Blocks(g[i - 1], c);
    }

    bool Search(std::size_t start) {
        const std::uint8_t* g = g_.data();
        const std::uint8_t c = g[start];
        int n = 0;
        stack_[static_cast<std::size_t>(n++)] = static_cast<int>(start);
        visited_[start] = 1;
        const std::ptrdiff_t order[8] = {-S, S, 1, -1, S + 1, S - 1, -S + 1, -S - 1};
        while (n > 0) {
            const auto i = static_cast<std::size_t>(stack_[static_cast<std::size_t>(--n)]);
            if (g[i + 1] == Wall) return true;
            for (std::ptrdiff_t d : order) {
                const auto j = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + d);
                if (!visited_[j] && g[j] == c) {
                    visited_[j] = 1;
                    stack_[static_cast<std::size_t>(n++)] = static_cast<int>(j);
                }
            }
        }
        return false;
    }

    std::vector<std::uint8_t> g_;
    std::vector<Grain> grains_;
    std::vector<std::uint8_t> visited_;
    std::vector<std::uint8_t> dirty_;
    std::vector<int> stack_;
};

struct Setup {
    Setup() : pool(16000) {
        Engine::Random::InitState(7);
        field = std::make_unique<Field>(FieldParameters{}, pool);
    }
    CellPool pool;
    std::unique_ptr<Field> field;
    ByteGrid grid;
};

template <class F>
double Seconds(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void Report(benchmark::State& state, double fieldSeconds, double gridSeconds) {
    state.counters["baseline_us"] = benchmark::Counter(gridSeconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = gridSeconds > 0 ? fieldSeconds / gridSeconds : 0.0;
}

// A moving layout changes as it runs: each iteration restores it on both sides
// (not timed) and times the same run of StepsPerRun consecutive steps on each;
// the reported times are per step. The restore rewrites every cell, so the
// field's first step of a run reads all of them back, as after a clear in play,
// and the steps after it see only their own moves. A resting layout is timed
// one step an iteration, never restored.
constexpr int StepsPerRun = 16;

void RunSandStep(benchmark::State& state, const Pattern& pattern, bool moving) {
    Setup s;
    const Layout layout = MakeLayout(pattern);
    Load(*s.field, layout);
    s.grid.Load(layout);
    const int steps = moving ? StepsPerRun : 1;
    double fieldSeconds = 0, gridSeconds = 0;
    for (auto _ : state) {
        if (moving) {
            Load(*s.field, layout);
            s.grid.Load(layout);
        }
        const double f = Seconds([&] {
            for (int i = 0; i < steps; ++i) s.field->SandStep();
        });
        const double g = Seconds([&] {
            for (int i = 0; i < steps; ++i) benchmark::DoNotOptimize(s.grid.SandStep());
        });
        benchmark::ClobberMemory();
        state.SetIterationTime(f / steps);
        fieldSeconds += f / steps;
        gridSeconds += g / steps;
    }
    Report(state, fieldSeconds, gridSeconds);
}

void RunLineCheck(benchmark::State& state, const Pattern& pattern) {
    Setup s;
    const Layout layout = MakeLayout(pattern);
    Load(*s.field, layout);
    s.grid.Load(layout);
    double fieldSeconds = 0, gridSeconds = 0;
    bool found = false;
    for (auto _ : state) {
        const double f = Seconds([&] { found |= s.field->CheckForLineCompletion(); });
        const double g = Seconds([&] { found |= s.grid.CheckForLine(); });
        state.SetIterationTime(f);
        fieldSeconds += f;
        gridSeconds += g;
    }
    if (found) state.SkipWithError("a region was found; the layouts must fail");
    Report(state, fieldSeconds, gridSeconds);
}

void SandStep_Empty(benchmark::State& state) {
    RunSandStep(state, [](int, int) -> std::uint8_t { return 0; }, false);
}
void SandStep_FullResting(benchmark::State& state) {
    RunSandStep(state, [](int, int) -> std::uint8_t { return 1; }, false);
}
void SandStep_TopHalfFalling(benchmark::State& state) {
    RunSandStep(state, [](int, int y) -> std::uint8_t { return y < H / 2 ? 1 : 0; }, true);
}
// Full columns of sand with empty columns between: nearly every grain slides.
void SandStep_SlideHeavy(benchmark::State& state) {
    RunSandStep(state, [](int x, int) -> std::uint8_t { return x % 2 == 0 ? 2 : 0; }, true);
}

// One snake of colour 1 over every other row, joined at alternate ends, never
// reaching the last column: the search from row 0 walks all of it and fails.
void CheckForLineCompletion_LongSnake(benchmark::State& state) {
    RunLineCheck(state, [](int x, int y) -> std::uint8_t {
        if (x >= W - 2) return 0;
        if (y % 2 == 0) return 1;
        const bool joinRight = (y / 2) % 2 == 0;
        return (joinRight ? x == W - 3 : x == 0) ? 1 : 0;
    });
}

// A short bar at the left edge of every row, colours alternating by row.
void CheckForLineCompletion_ManySmallRegions(benchmark::State& state) {
    RunLineCheck(state, [](int x, int y) -> std::uint8_t {
        if (x < 3) return static_cast<std::uint8_t>(1 + y % 2);
        if (x % 6 == 0 && y % 3 == 0) return 3;
        return 0;
    });
}

BENCHMARK(SandStep_Empty)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SandStep_FullResting)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SandStep_TopHalfFalling)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SandStep_SlideHeavy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckForLineCompletion_LongSnake)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckForLineCompletion_ManySmallRegions)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
