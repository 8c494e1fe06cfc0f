#pragma once
#include <exception>
#include <vector>

#include "platform/tasks/Task.h"

namespace Engine {

namespace Detail {
template <class T>
Task<void> Discard(Task<T> task) {
    co_await task;
}
inline Task<void> Discard(Task<void> task) { return task; }
}  // namespace Detail

// Completes when every task has completed; then rethrows the first failure in order.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr failure;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

// The results in the order of the tasks.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr failure;
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    co_return results;
}

template <class... Ts>
Task<void> WhenAll(Task<Ts>... tasks) {
    std::vector<Task<void>> all;
    all.reserve(sizeof...(Ts));
    (all.push_back(Detail::Discard(std::move(tasks))), ...);
    return WhenAll(std::move(all));
}

}  // namespace Engine
