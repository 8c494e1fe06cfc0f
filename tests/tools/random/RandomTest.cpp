/*
 * Checks the seeded generator, the element pickers, the shuffle and the weighted choice against
 * exact values where the sequence is known, and against counts where only the spread matters. The
 * pickers and the shuffle draw from the static Engine::Random unless a generator is passed in, so
 * those tests seed it first to make each run repeat. FastRandom objects carry their own state and
 * need no such care.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <list>
#include <stdexcept>
#include <vector>

#include "platform/core/Random.h"
#include "tools/random/EnumerableRandomExtensions.h"
#include "tools/random/FastRandom.h"
#include "tools/random/WeightedRandomization.h"

namespace Veltro::Tools {
namespace {

TEST(FastRandom, ReferenceValuesFromSeedOne) {
    FastRandom r(1);
    EXPECT_EQ(r.state(), 1u);
    // value() scales the current state and steps afterwards: state 1 gives the reciprocal of the
    // modulus itself, and the next value is 1132489760 times that reciprocal, 0.527.
    EXPECT_FLOAT_EQ(r.value(), 4.656613e-10f);
    EXPECT_EQ(r.state(), 1132489760u);
    EXPECT_FLOAT_EQ(r.value(), 0.5273566f);
    EXPECT_FLOAT_EQ(r.value(), 0.3848865f);

    r.InitState(1);
    std::vector<int> draws;
    // Range consumes the same sequence as value(): 0.527 scaled to ten gives 5, and 0.385 gives 3.
    for (int i = 0; i < 5; ++i) draws.push_back(r.Range(0, 10));
    EXPECT_EQ(draws, (std::vector<int>{0, 5, 3, 1, 2}));
}

TEST(FastRandom, SeedsReduceModuloTheModulus) {
    struct Case {
        int seed;
        int readSeed;
        std::uint64_t state;
    };
    // Zero is replaced by 1, and seed() reports the replacement. Negative seeds read back
    // unchanged while their state comes out positive; INT_MIN must not overflow on the way.
    for (const Case& c : {Case{0, 1, 1}, Case{-1, -1, 1}, Case{INT_MIN, INT_MIN, 1}, Case{12345, 12345, 12345}}) {
        FastRandom r(c.seed);
        EXPECT_EQ(r.seed(), c.readSeed) << c.seed;
        EXPECT_EQ(r.state(), c.state) << c.seed;
    }
}

TEST(FastRandom, EmptyRangeStillSteps) {
    FastRandom r(1);
    // An empty range returns its lower bound but still consumes a step, so later draws do not
    // depend on whether a range was empty.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.state(), 1132489760u);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
    }
}

TEST(FastRandom, MultiSampleDrawsTakeOneStepEach) {
    FastRandom a(7), b(7);
    const Engine::Vector3 p = a.insideUnitSphere();
    // The x coordinate comes from the state before any step, mapped from 0..1 to -1..1, so b has
    // to be read here before it is advanced.
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(2.0 * (b.state() * FastRandom::ModulusReciprocal) - 1.0));
    for (int i = 0; i < 3; ++i) b.value();
    EXPECT_EQ(a.state(), b.state());
    a.ColorHSV();
    for (int i = 0; i < 4; ++i) b.value();
    EXPECT_EQ(a.state(), b.state());
}

TEST(RandomElement, ListsUseTheEngineGeneratorSequencesReservoir) {
    Engine::Random::InitState(3);
    const std::vector<int> list{4, 5, 6};
    std::vector<int> counts(3);
    for (int i = 0; i < 3000; ++i) ++counts[static_cast<std::size_t>(EnumerableRandomExtensions::RandomElement(list) - 4)];
    // Each element is expected 1000 times with a standard deviation of about 26, so 150 leaves
    // wide room for chance.
    for (int n : counts) EXPECT_NEAR(n, 1000, 150);

    const std::list<int> sequence{1, 2, 3};
    std::vector<int> seqCounts(3);
    for (int i = 0; i < 3000; ++i) ++seqCounts[static_cast<std::size_t>(EnumerableRandomExtensions::RandomElement(sequence) - 1)];
    for (int n : seqCounts) EXPECT_NEAR(n, 1000, 150);

    EXPECT_EQ(EnumerableRandomExtensions::RandomElement(std::list<int>{9}), 9);
    // An empty sequence yields a value-initialised element, while an empty vector throws.
    EXPECT_EQ(EnumerableRandomExtensions::RandomElement(std::list<int>{}), 0);
    EXPECT_THROW(EnumerableRandomExtensions::RandomElement(std::vector<int>{}), std::out_of_range);
}

// Stands in for a caller's generator; returning the lower bound makes each choice predictable.
struct CountingGenerator {
    int calls = 0;
    int Next(int lo, int) {
        ++calls;
        return lo;
    }
};

TEST(RandomElement, CallersGeneratorDrawsOncePerElementOfASequence) {
    CountingGenerator g;
    // Next always 0: every element replaces the choice, so the last one wins.
    EXPECT_EQ(EnumerableRandomExtensions::RandomElement(std::list<int>{1, 2, 3}, g), 3);
    EXPECT_EQ(g.calls, 3);
    EXPECT_EQ(EnumerableRandomExtensions::RandomElement(std::vector<int>{7, 8}, g), 7);
}

TEST(Shuffle, KeepsTheItemsAndRepeatsWithTheSeed) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    Engine::Random::InitState(11);
    EnumerableRandomExtensions::Shuffle(std::span(a));
    // Seeding again gives Shuffled the same draws as the in-place Shuffle. Shuffled leaves b in
    // its first order, which the last comparison relies on.
    Engine::Random::InitState(11);
    const std::vector<int> c = EnumerableRandomExtensions::Shuffled(b);
    EXPECT_EQ(a, c);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, b);
}

struct Weighted : IWeighted {
    explicit Weighted(float w) : w_(w) {}
    float Weight() const override { return w_; }
    void SetWeight(float w) override { w_ = w; }
    float w_;
};

TEST(WeightedRandomization, FirstRunningSumStrictlyAboveTheThreshold) {
    const std::vector<Weighted> items{Weighted(1), Weighted(0), Weighted(3)};
    const std::span<const Weighted> s(items);
    // The running sums are 1, 1 and 4. A threshold of exactly 1 passes neither of the first two,
    // so the zero weight is never chosen here; addresses are compared to tell which element was
    // returned.
    EXPECT_EQ(&WeightedRandomization::PickAbove(s, 0.25f * 4), &items[2]);  // r = 0.25
    EXPECT_EQ(&WeightedRandomization::PickAbove(s, 0.0f), &items[0]);
    EXPECT_EQ(&WeightedRandomization::PickAbove(s, 4.0f), &items[0]);  // r = 1: nothing passes
    const std::vector<Weighted> zeros{Weighted(0), Weighted(0)};
    EXPECT_EQ(&WeightedRandomization::GetRandomWeighted(zeros), &zeros[0]);
    EXPECT_THROW(WeightedRandomization::GetRandomWeighted(std::vector<Weighted>{}), std::out_of_range);

    Engine::Random::InitState(5);
    int third = 0;
    for (int i = 0; i < 2000; ++i) third += &WeightedRandomization::GetRandomWeighted(items) == &items[2];
    // The third item holds 3 of the 4 units of weight, hence 1500 of 2000 draws.
    EXPECT_NEAR(third, 1500, 100);
}

}  // namespace
}  // namespace Veltro::Tools
