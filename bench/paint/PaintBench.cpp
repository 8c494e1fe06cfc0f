// Field painting against a memcpy of the whole 640 x 1120 RGBA buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/field/model/CellPool.h"
#include "game/field/model/Field.h"
#include "game/field/view/FieldCellViewTriangulator.h"

namespace {

using namespace Veltro::Granulo;
using Engine::Color32;

// Five sets of four shades. The largest components are 40 * 4 + 10 * 3 = 190 and 200, and blue
// falls no lower than 80, so the casts to uint8_t lose nothing. More sets or shades must keep that
// range.
CellColoringSet BenchSet() {
    CellColoringSet set;
    set.sets.resize(5);
    for (int i = 0; i < 5; ++i) {
        for (int s = 0; s < 4; ++s) {
            set.sets[static_cast<std::size_t>(i)].colors.push_back(
                Color32(static_cast<std::uint8_t>(40 * i + 10 * s), 120, static_cast<std::uint8_t>(200 - 30 * i), 255));
        }
    }
    return set;
}

CellAnimationSettings BenchAnimation() {
    CellAnimationSettings a;
    a.lineCompletingAnimation = {0.5f, {{255, 255, 255, 255}, {0, 0, 0, 0}}};
    a.lineBeforeDisappearingAnimation = {0.3f, {{255, 255, 255, 255}}};
    a.lineDisappearingAnimation = {0.4f, {{255, 200, 100, 255}}};
    a.landAnimation = {0.25f, {{0, 0, 0, 128}, {0, 0, 0, 255}}};
    return a;
}

// The scene shared by the painting benchmarks: a field with its lower-index rows left as created
// and the rest mostly filled, a pixel buffer and a painter bound to both. The pool is declared
// before the field that is built on it, so it is destroyed after it.
struct Bench {
    explicit Bench(int threads) : painter(BenchAnimation()) {
        field = std::make_unique<Field>(FieldParameters{}, pool);
        // The buffer takes its size from the field's view and must have it before Setup receives
        // it.
        pixels.assign(static_cast<std::size_t>(field->viewWidthX() * field->viewHeightY()), Color32(0, 0, 0, 0));
        painter.SetCellColoringSet(set);
        painter.Setup(*field, pixels, threads);
        // A fixed seed gives every benchmark and thread count the same layout, so their times can
        // be compared.
        std::mt19937 rng(3);
        for (int y = 50; y < field->heightY; ++y) {
            for (int x = 0; x < field->widthX; ++x) {
                // Leaves about one cell in four empty, so the filled rows have holes.
                if (rng() % 4 == 0) continue;
                Cell& c = *field->CellsMatrix(y, x);
                // Ids run from 1 to 4 and shifts from 0 to 3; both are set before
                // UpdateColorViewId is called.
                c.colorId = static_cast<int>(rng() % 4) + 1;
                c.colorShiftIndex = static_cast<int>(rng() % 4);
                c.isEmpty = false;
                c.UpdateColorViewId();
                grains.push_back(&c);
            }
        }
        outside.MakeSharedEmpty();
        // The first paint happens here, so its cost stays out of the timed loops.
        painter.Triangulate(0.016f);
    }
    void MarkAll() {
        for (Cell* c : field->Cells()) c->MarkNeighborsAndSelf();
    }
    CellPool pool{16000};
    Cell outside;
    CellColoringSet set = BenchSet();
    FieldCellViewTriangulator painter;
    std::unique_ptr<Field> field;
    std::vector<Color32> pixels;
    // Borrowed pointers to the field's filled cells, usable only while the field lives.
    std::vector<Cell*> grains;
};

// The yardstick for the other figures: 640 * 1120 = 716,800 pixels copied per iteration. It is
// registered first because RatioReporter needs its time before it can print a ratio.
void BM_MemcpyBuffer(benchmark::State& state) {
    std::vector<Color32> a(640 * 1120), b(640 * 1120, Color32(1, 2, 3, 4));
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), a.size() * sizeof(Color32));
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyBuffer)->Unit(benchmark::kMicrosecond);

// The argument is the painter's thread count. Marking the cells is part of the measured time, as
// it sits inside the loop.
void BM_FullRepaint(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        b.MarkAll();
        b.painter.Triangulate(0.016f);
        benchmark::DoNotOptimize(b.pixels.data());
    }
}
// Real time is used because CPU time of the main thread would miss work done on the painter's
// other threads.
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TypicalFrame(benchmark::State& state) {
    Bench b(4);
    auto block = std::make_shared<Block>(BlockFormType::T, 8, 2, b.pool, b.outside);
    block->Index = {30, 10};
    for (Cell* c : block->Cells) {
        if (!c->isEmpty) c->MarkNeighborsAndSelf();
    }
    // The block is marked, coloured and handed to the field once, before timing; the loop never
    // moves it.
    b.painter.CalculateCellBlockColor(*block);
    b.field->SetNewBlock(block);
    std::mt19937 rng(5);
    for (auto _ : state) {
        // Picks may repeat, so 500 is an upper limit on the distinct grains chosen per frame.
        for (int i = 0; i < 500; ++i) b.grains[rng() % b.grains.size()]->MarkNeighborsAndSelf();  // moving grains
        b.painter.Triangulate(0.016f);
        benchmark::DoNotOptimize(b.pixels.data());
    }
}
BENCHMARK(BM_TypicalFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A frame with `rows` dirty rows of grains (every cell of them marked), painted
// in one part or forked into four: where forking starts to pay is the painter's
// fork threshold (rows x 80 cells).
void BM_DirtyRows(benchmark::State& state) {
    Bench b(4);
    const int rows = static_cast<int>(state.range(0));
    const bool fork = state.range(1) != 0;
    // A threshold of 1 << 30 cells is far above the 6,400 that 80 rows of 80 hold, so the painter
    // stays in one part; 0 makes it fork.
    b.painter.SetForkThreshold(fork ? 0 : 1 << 30);
    for (auto _ : state) {
        for (int y = 0; y < rows; ++y) {
            // Rows start at 50, where Bench begins to place grains. The largest case, 80 rows,
            // reaches row 129, so the field must be at least 130 high.
            for (int x = 0; x < b.field->widthX; ++x) b.field->CellsMatrix(50 + y, x)->MarkNeighborsAndSelf();
        }
        b.painter.Triangulate(0.016f);
        benchmark::DoNotOptimize(b.pixels.data());
    }
    state.counters["cells"] = rows * b.field->widthX;
}
BENCHMARK(BM_DirtyRows)
    ->ArgsProduct({{4, 16, 32, 64, 80}, {0, 1}})
    ->ArgNames({"rows", "fork"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Nothing is marked between iterations, which leaves the fixed cost of a Triangulate call.
void BM_IdleFrame(benchmark::State& state) {
    Bench b(4);
    for (auto _ : state) {
        b.painter.Triangulate(0.016f);
        benchmark::DoNotOptimize(b.pixels.data());
    }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints each painting figure as a multiple of the memcpy: plain runs against
// the plain memcpy run, and with repetitions the mean and median against the
// memcpy's mean and median (spreads are not compared).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The library calls this once per group of finished runs, so the memcpy times are kept in a
    // member between calls. If a filter leaves the memcpy benchmark out, no ratios are printed.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean" && r.aggregate_name != "median") continue;
            const std::string key = r.run_type == Run::RT_Aggregate ? r.aggregate_name : std::string();
            const double t = r.GetAdjustedRealTime();
            if (r.run_name.function_name == "BM_MemcpyBuffer") {
                // With repetitions, each plain run overwrites the one before, so plain ratios use
                // the last memcpy repetition.
                memcpy_[key] = t;
            } else if (const auto it = memcpy_.find(key); it != memcpy_.end() && it->second > 0) {
                // Adjusted times are in each benchmark's own unit, so the division holds only
                // while all of them register microseconds: 250 against 100 prints 2.5.
                GetOutputStream() << "  " << r.benchmark_name() << ": " << t / it->second << " x memcpy\n";
            }
        }
    }

private:
    std::map<std::string, double> memcpy_;  // by aggregate name, "" for plain runs
};

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the custom reporter can be passed in.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
