#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace Veltro::Tools {

// An array-backed stack. The unsafe operations do no checks and never
// allocate; Pop and Clear leave the slots as they are.
template <class T>
class SimpleStack {
public:
    explicit SimpleStack(int capacity) : Array(static_cast<std::size_t>(capacity)), capacity_(capacity) {}
    // Takes the array over as full.
    explicit SimpleStack(std::vector<T> array)
        : Array(std::move(array)), Count(static_cast<int>(Array.size())), capacity_(Count) {}
    SimpleStack(std::vector<T> array, int count)
        : Array(std::move(array)), Count(count), capacity_(static_cast<int>(Array.size())) {}

    void Push(const T& item) {
        if (Count == capacity_) Resize();
        Array[static_cast<std::size_t>(Count)] = item;
        ++Count;
    }
    void PushUnsafe(const T& item) {
        Array[static_cast<std::size_t>(Count)] = item;
        ++Count;
    }
    const T& Peek() const { return Array[static_cast<std::size_t>(Count - 1)]; }
    void Pop() { --Count; }
    void Clear() { Count = 0; }
    int Capacity() const { return capacity_; }

    std::vector<T> Array;
    int Count = 0;

private:
    void Resize() {
        const int grown = std::max(1, capacity_ * 2);  // an empty stack still grows
        std::vector<T> next(static_cast<std::size_t>(grown));
        std::copy_n(Array.begin(), capacity_, next.begin());
        Array = std::move(next);
        capacity_ = grown;
    }

    int capacity_ = 0;
};

}  // namespace Veltro::Tools
