/*
 * Picks items with a chance proportional to their weight. One uniform draw times the total weight
 * gives a threshold, and PickAbove walks the items until the running sum passes it. A caller who
 * passes a total must keep it equal to the sum of the weights, or the chances shift.
 */
#pragma once
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/core/Random.h"

namespace Veltro::Tools {

class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual float Weight() const = 0;
    virtual void SetWeight(float weight) = 0;
};

namespace WeightedRandomization {

template <class T>
float WeightOf(const T& item) {
    // Lets lists of pointers and lists of plain items share the same code.
    if constexpr (requires { item->Weight(); }) {
        return item->Weight();
    } else {
        return item.Weight();
    }
}

// The first item whose running weight sum is strictly above the threshold,
// else the first item.
template <class T>
const T& PickAbove(std::span<const T> items, float threshold) {
    if (items.empty()) throw std::out_of_range("GetRandomWeighted: index 0 of an empty collection");
    float sum = 0.0f;
    for (const T& item : items) {
        sum += WeightOf(item);
        // With weights 1, 0 and 3, a threshold of 1 passes the first two and takes the third.
        if (sum > threshold) return item;
    }
    // Reached when all weights are zero or the threshold equals the full sum.
    return items[0];
}

template <class T>
const T& GetRandomWeighted(std::span<const T> items, float totalWeight) {
    const float r = Engine::Random::value();
    return PickAbove(items, r * totalWeight);
}

template <class T>
const T& GetRandomWeighted(std::span<const T> items) {
    float total = 0.0f;
    for (const T& item : items) total += WeightOf(item);
    return GetRandomWeighted(items, total);
}

template <class T>
const T& GetRandomWeighted(const std::vector<T>& items, float totalWeight) {
    return GetRandomWeighted(std::span<const T>(items), totalWeight);
}

template <class T>
const T& GetRandomWeighted(const std::vector<T>& items) {
    return GetRandomWeighted(std::span<const T>(items));
}

}  // namespace WeightedRandomization
}  // namespace Veltro::Tools
