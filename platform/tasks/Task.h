#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/tasks/Cancellation.h"

namespace Engine {

template <class T = void>
class Task;

namespace Detail {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

// Completion shared by the task handles, the producer (a coroutine frame or
// completion sources) and the frames awaiting it. It never owns a coroutine frame
// that is running; a frame is owned by whatever will resume it.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus Status() const { return status_; }
    bool IsPending() const { return status_ == TaskStatus::Pending; }
    const std::exception_ptr& Error() const { return error_; }

    void AddProducer() { ++producers_; }
    // When the last producer goes without completing, the task is abandoned:
    // it reads as canceled and the frames awaiting it are destroyed unresumed.
    void ReleaseProducer();

    void AddContinuation(std::coroutine_handle<> h);
    void RemoveContinuation(std::coroutine_handle<> h);

    // Record the outcome; Finish() then resumes the awaiters.
    void MarkSucceeded() { status_ = TaskStatus::Succeeded; }
    void MarkFailed(std::exception_ptr error);
    void Finish();

    void Forget();
    void ThrowIfFailed() const;

private:
    void ReportForgotten() const;

    TaskStatus status_ = TaskStatus::Pending;
    std::exception_ptr error_;
    int producers_ = 0;
    bool forgotten_ = false;
    std::coroutine_handle<> first_;
    std::vector<std::coroutine_handle<>> more_;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

template <class T>
struct TaskFinalAwaiter {
    TaskStateBase* state;
    // Resumes the awaiters here, then lets the frame be destroyed.
    bool await_ready() noexcept {
        state->Finish();
        return true;
    }
    void await_suspend(std::coroutine_handle<>) noexcept {}
    void await_resume() noexcept {}
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : state_(std::make_shared<TaskState<T>>()) { state_->AddProducer(); }
    ~TaskPromiseBase() { state_->ReleaseProducer(); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    Task<T> get_return_object() noexcept;
    std::suspend_never initial_suspend() noexcept { return {}; }
    TaskFinalAwaiter<T> final_suspend() noexcept { return {state_.get()}; }
    void unhandled_exception() noexcept { state_->MarkFailed(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    template <class U = T>
    void return_value(U&& value) {
        this->state_->value.emplace(std::forward<U>(value));
        this->state_->MarkSucceeded();
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    void return_void() noexcept { state_->MarkSucceeded(); }
};

// Awaits a task state; unregisters itself if its frame is destroyed while waiting.
template <class T, bool Move>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        if (waiting_ && state_->IsPending()) state_->RemoveContinuation(waiting_);
    }

    bool await_ready() const noexcept { return !state_ || !state_->IsPending(); }
    void await_suspend(std::coroutine_handle<> h) {
        waiting_ = h;
        state_->AddContinuation(h);
    }
    T await_resume() {
        waiting_ = {};
        if constexpr (std::is_void_v<T>) {
            if (state_) state_->ThrowIfFailed();
        } else {
            if (!state_) throw std::logic_error("Awaited an empty task");
            state_->ThrowIfFailed();
            if constexpr (Move) return std::move(*state_->value);
            else return *state_->value;
        }
    }

private:
    std::shared_ptr<TaskState<T>> state_;
    std::coroutine_handle<> waiting_;
};

}  // namespace Detail

// A task that starts at once when its coroutine is called (like a hot promise).
// Copies share one completion; several frames may await it. An empty Task<void>
// reads as completed. Tasks complete on the main thread: a task that hopped to
// the pool must switch back before it returns.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsCompleted() const { return !state_ || !state_->IsPending(); }
    bool IsCompletedSuccessfully() const { return Status() == Detail::TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == Detail::TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == Detail::TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return state_ ? state_->Error() : nullptr; }

    // The result of a completed task; rethrows its failure.
    auto Result() const {
        if (!IsCompleted()) throw std::logic_error("The task has not completed yet");
        if constexpr (std::is_void_v<T>) {
            if (state_) state_->ThrowIfFailed();
        } else {
            if (!state_) throw std::logic_error("The task is empty");
            state_->ThrowIfFailed();
            return *state_->value;
        }
    }

    // Lets the task run on unobserved; a failure other than cancellation is logged.
    void Forget() const {
        if (state_) state_->Forget();
    }

    auto operator co_await() const& noexcept { return Detail::TaskAwaiter<T, false>(state_); }
    auto operator co_await() && noexcept { return Detail::TaskAwaiter<T, true>(std::move(state_)); }

private:
    Detail::TaskStatus Status() const { return state_ ? state_->Status() : Detail::TaskStatus::Succeeded; }

    std::shared_ptr<Detail::TaskState<T>> state_;
};

template <class T>
Task<T> Detail::TaskPromiseBase<T>::get_return_object() noexcept {
    return Task<T>(state_);
}

// The producer side of a task completed by hand. Copies share the task; when
// the last copy goes without completing it, the task is abandoned (canceled).
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<Detail::TaskState<T>>()) { state_->AddProducer(); }
    TaskCompletionSource(const TaskCompletionSource& other) : state_(other.state_) { state_->AddProducer(); }
    TaskCompletionSource& operator=(const TaskCompletionSource& other) {
        TaskCompletionSource copy(other);
        std::swap(state_, copy.state_);
        return *this;
    }
    ~TaskCompletionSource() { state_->ReleaseProducer(); }

    Engine::Task<T> Task() const { return Engine::Task<T>(state_); }

    template <class... U>
    bool TrySetResult(U&&... value) {
        if (!state_->IsPending()) return false;
        if constexpr (!std::is_void_v<T>) state_->value.emplace(std::forward<U>(value)...);
        state_->MarkSucceeded();
        state_->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (!state_->IsPending()) return false;
        state_->MarkFailed(std::move(error));
        state_->Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...)) ThrowCompleted();
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) ThrowCompleted();
    }
    void SetCanceled() {
        if (!TrySetCanceled()) ThrowCompleted();
    }

private:
    [[noreturn]] static void ThrowCompleted() { throw std::logic_error("The task is already completed"); }

    std::shared_ptr<Detail::TaskState<T>> state_;
};

// A completed task; allocates nothing.
inline Task<void> CompletedTask() { return Task<void>(); }

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto state = std::make_shared<Detail::TaskState<std::decay_t<T>>>();
    state->value.emplace(std::forward<T>(value));
    state->MarkSucceeded();
    return Task<std::decay_t<T>>(std::move(state));
}

template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    auto state = std::make_shared<Detail::TaskState<T>>();
    state->MarkFailed(std::move(error));
    return Task<T>(std::move(state));
}

}  // namespace Engine
