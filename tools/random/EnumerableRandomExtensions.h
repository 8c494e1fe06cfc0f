#pragma once
#include <cstddef>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace Veltro::Tools {

// A caller's seeded generator: an integer in [minInclusive, maxExclusive).
template <class G>
concept IntGenerator = requires(G& g) {
    { g.Next(0, 1) } -> std::convertible_to<int>;
};

namespace EnumerableRandomExtensions {

namespace Detail {
inline void RequireNotEmpty(std::size_t size) {
    if (size == 0) throw std::out_of_range("RandomElement: index 0 of an empty collection");
}

// One pass; the k-th element is taken when draw(k) gives 0.
template <std::ranges::input_range R, class Draw>
auto Reservoir(R&& sequence, Draw draw) {
    using T = std::ranges::range_value_t<R>;
    T choice{};
    int k = 0;
    for (auto&& item : sequence) {
        ++k;
        if (draw(k) == 0) choice = item;
    }
    return choice;
}
}  // namespace Detail

// Lists and arrays: the element at a uniform index of the engine's generator.
template <class T>
const T& RandomElement(std::span<const T> items) {
    Detail::RequireNotEmpty(items.size());
    return items[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))];
}

template <class T>
const T& RandomElement(const std::vector<T>& items) {
    return RandomElement(std::span<const T>(items));
}

template <class T, IntGenerator G>
const T& RandomElement(const std::vector<T>& items, G& generator) {
    Detail::RequireNotEmpty(items.size());
    return items[static_cast<std::size_t>(generator.Next(0, static_cast<int>(items.size())))];
}

// Any other sequence: one-pass reservoir choice; the default value when empty.
template <std::ranges::input_range R>
    requires(!std::ranges::random_access_range<R>)
std::ranges::range_value_t<R> RandomElement(R&& sequence) {
    return Detail::Reservoir(std::forward<R>(sequence), [](int k) { return Engine::Random::Range(0, k); });
}

template <std::ranges::input_range R, IntGenerator G>
    requires(!std::ranges::random_access_range<R>)
std::ranges::range_value_t<R> RandomElement(R&& sequence, G& generator) {
    return Detail::Reservoir(std::forward<R>(sequence), [&generator](int k) { return generator.Next(0, k); });
}

// Forward Fisher-Yates in place; the last pass still draws.
template <class T>
void Shuffle(std::span<T> items) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        const int j = Engine::Random::Range(i, n);
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}

// A shuffled copy of the sequence.
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> Shuffled(R&& sequence) {
    std::vector<std::ranges::range_value_t<R>> copy(std::ranges::begin(sequence), std::ranges::end(sequence));
    Shuffle(std::span(copy));
    return copy;
}

}  // namespace EnumerableRandomExtensions
}  // namespace Veltro::Tools
