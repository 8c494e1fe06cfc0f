/*
 * Keeps its items in one vector laid out as a binary tree, where no item orders before its parent,
 * so the front is the next one out. Enqueue restores that rule upwards from the new last item,
 * Dequeue downwards from the root. Items that compare equal come out in no promised order.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Veltro::Granulo {

// A binary heap: the item that `Compare` orders first comes out first (the
// smallest with std::less). Peeking at or taking from an empty queue throws
// std::out_of_range "Queue is empty.".
template <class T, class Compare = std::less<T>>
class PriorityQueue {
public:
    explicit PriorityQueue(Compare compare = Compare{}) : compare_(std::move(compare)) {}

    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    void Clear() { items_.clear(); }
    void Reserve(std::size_t n) { items_.reserve(n); }

    void Enqueue(T item) {
        items_.push_back(std::move(item));
        std::size_t i = items_.size() - 1;
        while (i > 0) {
            // With 3, 5, 8 stored, a new 1 lands at index 3, passes 5 at index 1, then 3 at index
            // 0.
            const std::size_t parent = (i - 1) / 2;
            if (!compare_(items_[i], items_[parent])) break;
            std::swap(items_[i], items_[parent]);
            i = parent;
        }
    }

    const T& Peek() const {
        if (items_.empty()) throw std::out_of_range("Queue is empty.");
        return items_.front();
    }

    T Dequeue() {
        if (items_.empty()) throw std::out_of_range("Queue is empty.");
        T top = std::move(items_.front());
        // The size check avoids moving a sole item onto itself.
        if (items_.size() > 1) items_.front() = std::move(items_.back());
        items_.pop_back();
        std::size_t i = 0;
        for (;;) {
            const std::size_t left = 2 * i + 1, right = left + 1;
            std::size_t first = i;
            if (left < items_.size() && compare_(items_[left], items_[first])) first = left;
            // Comparing with the current best picks the smaller child, which must become the
            // parent of the other.
            if (right < items_.size() && compare_(items_[right], items_[first])) first = right;
            if (first == i) break;
            std::swap(items_[i], items_[first]);
            i = first;
        }
        return top;
    }

private:
    Compare compare_;
    std::vector<T> items_;
};

}  // namespace Veltro::Granulo
