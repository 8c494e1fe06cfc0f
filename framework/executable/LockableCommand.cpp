#include "framework/executable/LockableCommand.h"

#include <exception>

namespace Orvane::Executable {
namespace {

Engine::Task<void> WaitFor(Engine::Task<void> release) { co_await release; }

}  // namespace

Engine::Task<void> LockableCommand::Execute() {
    try {
        ExecuteSync();
    } catch (...) {
        return Engine::FromException(std::current_exception());
    }
    if (!isExecutionLocked_) return Engine::CompletedTask();
    Engine::Task<void> release = tcs_.Task();
    if (release.IsCompleted()) {
        // An Unlock came before this run: it is used up here.
        tcs_ = Engine::TaskCompletionSource<>();
        return Engine::CompletedTask();
    }
    waiting_ = true;
    return WaitFor(std::move(release));
}

void LockableCommand::Unlock() {
    if (!waiting_) {
        tcs_.TrySetResult();
        return;
    }
    // Release the waiting runs; later runs wait for a new Unlock.
    Engine::TaskCompletionSource<> released = tcs_;
    tcs_ = Engine::TaskCompletionSource<>();
    waiting_ = false;
    released.TrySetResult();
}

}  // namespace Orvane::Executable
