#pragma once
#include <coroutine>
#include <exception>
#include <functional>

#include "platform/tasks/Cancellation.h"
#include "platform/tasks/TaskScheduler.h"

namespace Engine {

namespace Detail {

// Base of the awaits resumed by the scheduler at update timing or fixed step.
class LoopAwait : public LoopWaiter {
public:
    explicit LoopAwait(CancellationToken token, bool fixedStep = false) : fixedStep_(fixedStep) {
        this->token = std::move(token);
    }
    bool await_ready() const noexcept { return token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const;

protected:
    std::exception_ptr error_;

private:
    bool fixedStep_;
};

class DelayAwait final : public LoopAwait {
public:
    DelayAwait(double seconds, bool unscaled, CancellationToken token);
    bool Ready() override;

private:
    double seconds_;
    double elapsed_ = 0.0;
    bool unscaled_;
};

class NextFrameAwait final : public LoopAwait {
public:
    using LoopAwait::LoopAwait;
    bool Ready() override;
};

class WaitUntilAwait final : public LoopAwait {
public:
    WaitUntilAwait(std::function<bool()> predicate, CancellationToken token);
    bool await_ready();
    bool Ready() override;

private:
    std::function<bool()> predicate_;
};

struct ThreadPoolAwait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct MainThreadAwait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { TaskScheduler::PostToMainThread(h); }
    void await_resume() const noexcept {}
};

}  // namespace Detail

// Waits `seconds` of scaled game time, resumed at update timing; the frame it is
// called in does not count. A negative delay throws std::invalid_argument.
// Every wait below ends with OperationCanceled once its token is cancelled.
inline Detail::DelayAwait Delay(double seconds, CancellationToken token = {}) {
    return Detail::DelayAwait(seconds, false, std::move(token));
}
// The same in unscaled time (keeps running while the time scale is 0).
inline Detail::DelayAwait DelayUnscaled(double seconds, CancellationToken token = {}) {
    return Detail::DelayAwait(seconds, true, std::move(token));
}
// Resumes at update timing of the next frame.
inline Detail::NextFrameAwait NextFrame(CancellationToken token = {}) {
    return Detail::NextFrameAwait(std::move(token));
}
// Resumes in the next fixed step.
inline Detail::NextFrameAwait NextFixedStep(CancellationToken token = {}) {
    return Detail::NextFrameAwait(std::move(token), true);
}
// Resumes at once when the predicate holds, else at the first update where it does.
inline Detail::WaitUntilAwait WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
    return Detail::WaitUntilAwait(std::move(predicate), std::move(token));
}
// Continues on a worker thread of the pool.
inline Detail::ThreadPoolAwait SwitchToThreadPool() { return {}; }
// Continues on the main thread at the next update (also when already on it).
inline Detail::MainThreadAwait SwitchToMainThread() { return {}; }
// Blocks until no task runs on the pool: each has finished or parked its way back to the main
// thread. Called on the way out, so that no pool work outlives what it uses.
void WaitForThreadPool();

}  // namespace Engine
