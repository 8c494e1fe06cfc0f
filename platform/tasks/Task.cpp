/*
 * Carries a task from pending to its outcome and passes that on to the frames awaiting it. The
 * producer records a result or error first and then calls Finish, which resumes the awaiters in
 * the order they were added. If the last producer leaves a pending task, the awaiting frames are
 * destroyed instead.
 */
#include "platform/tasks/Task.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Engine::Detail {

void TaskStateBase::ReleaseProducer() {
    if (--producers_ > 0 || !IsPending()) return;
    // Set before the frames are destroyed, so their awaiters no longer see a pending task and skip
    // RemoveContinuation.
    status_ = TaskStatus::Canceled;
    error_ = std::make_exception_ptr(OperationCanceled("The task was abandoned before it completed"));
    auto first = std::exchange(first_, {});
    auto more = std::move(more_);
    more_.clear();
    // Nobody will resume these frames any more.
    if (first) first.destroy();
    for (auto h : more) h.destroy();
}

void TaskStateBase::AddContinuation(std::coroutine_handle<> h) {
    if (!first_) first_ = h;
    else more_.push_back(h);
}

void TaskStateBase::RemoveContinuation(std::coroutine_handle<> h) {
    if (first_ == h) first_ = {};
    else std::erase(more_, h);
}

void TaskStateBase::MarkFailed(std::exception_ptr error) {
    error_ = std::move(error);
    status_ = TaskStatus::Faulted;
    try {
        // Rethrowing is how the stored exception's type is found: OperationCanceled turns the
        // fault into a cancellation.
        std::rethrow_exception(error_);
    } catch (const OperationCanceled&) {
        status_ = TaskStatus::Canceled;
    } catch (...) {
    }
}

void TaskStateBase::Finish() {
    if (forgotten_) ReportForgotten();
    // Both lists move into locals because a resumed frame may drop the last holder of this state.
    auto first = std::exchange(first_, {});
    if (more_.empty()) {
        if (first) first.resume();
        return;
    }
    auto more = std::move(more_);
    more_.clear();
    if (first) first.resume();
    for (auto h : more) h.resume();
}

void TaskStateBase::Forget() {
    if (forgotten_) return;
    forgotten_ = true;
    // A task that already failed is reported now; a pending one is reported by Finish.
    if (!IsPending()) ReportForgotten();
}

void TaskStateBase::ThrowIfFailed() const {
    if (error_) std::rethrow_exception(error_);
}

void TaskStateBase::ReportForgotten() const {
    if (status_ != TaskStatus::Faulted) return;
    try {
        std::rethrow_exception(error_);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception(std::string_view("Unknown exception in a task"));
    }
}

}  // namespace Engine::Detail
