/*
 * Small templates for picking an extreme element and for removing from a vector without keeping
 * its order. The removal overloads all end in the one by index, which does the bounds check and
 * the swap.
 */
#pragma once
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Veltro::Tools::Extensions {

// The element with the strictly greatest projection, the earliest on ties;
// the default value for an empty sequence.
template <class Range, class Projection>
auto MaxBy(const Range& sequence, Projection projection) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    // T needs a default constructor and copy assignment. An item whose projection is NaN or the
    // lowest float never wins, so a sequence of only such items also gives the default value.
    T best{};
    float bestValue = std::numeric_limits<float>::lowest();
    for (const auto& item : sequence) {
        const float v = projection(item);
        if (v > bestValue) {
            bestValue = v;
            best = item;
        }
    }
    return best;
}

// The mirror of MaxBy: the smallest projection wins, and the earliest on ties.
template <class Range, class Projection>
auto MinBy(const Range& sequence, Projection projection) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    T best{};
    float bestValue = std::numeric_limits<float>::max();
    for (const auto& item : sequence) {
        const float v = projection(item);
        if (v < bestValue) {
            bestValue = v;
            best = item;
        }
    }
    return best;
}

// Constant-time removal: the last element takes the removed one's place.
template <class T>
void RemoveByIndexBySwap(std::vector<T>& list, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index. An empty list
    // throws for any index.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw std::out_of_range("RemoveByIndexBySwap: index out of range");
    list[static_cast<std::size_t>(index)] = std::move(list.back());
    list.pop_back();
}

template <class T, class Predicate>
    requires std::is_invocable_r_v<bool, Predicate&, const T&>
void RemoveBySwap(std::vector<T>& list, Predicate predicate) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (predicate(list[i])) {
            RemoveByIndexBySwap(list, static_cast<int>(i));
            return;
        }
    }
    throw std::out_of_range("RemoveBySwap: no matching element");
}

template <class T>
void RemoveBySwap(std::vector<T>& list, const T& item) {
    // The comparison is over before anything moves, so item may refer into the list itself.
    RemoveBySwap(list, [&item](const T& x) { return x == item; });
}

}  // namespace Veltro::Tools::Extensions
