/*
 * Suspends coroutines until a frame, a delay, a condition or a pool thread lets them go on. Loop
 * awaits register with the current TaskScheduler, which resumes them; errors and cancellation then
 * surface in await_resume. The pool await hands the frame to a TBB arena and counts it, so
 * WaitForThreadPool can block until the count is zero.
 */
#include "platform/tasks/Awaiters.h"

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

#include <oneapi/tbb/task_arena.h>

#include "platform/core/Time.h"

namespace Engine::Detail {

void LoopAwait::await_suspend(std::coroutine_handle<> h) {
    handle = h;
    auto& scheduler = TaskScheduler::Current();
    if (fixedStep_) scheduler.WaitForFixedStep(*this);
    else scheduler.WaitForUpdate(*this);
}

void LoopAwait::await_resume() const {
    token.ThrowIfCancellationRequested();
    if (error_) std::rethrow_exception(error_);
}

DelayAwait::DelayAwait(double seconds, bool unscaled, CancellationToken token)
    : LoopAwait(std::move(token)), seconds_(seconds), unscaled_(unscaled) {
    if (!(seconds >= 0.0) || std::isinf(seconds)) {
        throw std::invalid_argument("Delay must be a finite, non-negative number of seconds, got " +
                                    std::to_string(seconds));
    }
}

// Ten frames of 0.01f add up to about 0.099999998, so Delay(0.1) ends on the tenth only thanks to
// the tolerance.
bool DelayAwait::Ready() {
    if (Time::frameCount() == startFrame) return false;
    elapsed_ += unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Frame lengths are floats: allow for their rounding.
    return elapsed_ >= seconds_ - 1e-6;
}

bool NextFrameAwait::Ready() { return Time::frameCount() != startFrame; }

WaitUntilAwait::WaitUntilAwait(std::function<bool()> predicate, CancellationToken token)
    : LoopAwait(std::move(token)), predicate_(std::move(predicate)) {}

bool WaitUntilAwait::await_ready() {
    if (token.IsCancellationRequested()) return true;
    try {
        return predicate_();
    } catch (...) {
        error_ = std::current_exception();
        return true;
    }
}

bool WaitUntilAwait::Ready() {
    try {
        return predicate_();
    } catch (...) {
        // Kept for await_resume to rethrow in the waiting coroutine; thrown from here it would
        // break off the scheduler's pass over its list.
        error_ = std::current_exception();
        return true;
    }
}

namespace {

// How many frames run on the pool now.
struct PoolWork {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};

PoolWork& Work() {
    static PoolWork work;
    return work;
}

}  // namespace

void ThreadPoolAwait::await_suspend(std::coroutine_handle<> h) const {
    PoolWork& work = Work();  // made before the arena, so it outlives it
    static tbb::task_arena pool;
    TaskScheduler::Current();  // the way back must exist before the hop
    {
        // Counted before enqueue, so WaitForThreadPool cannot see zero while the work is still
        // queued.
        std::lock_guard lock(work.mutex);
        ++work.running;
    }
    pool.enqueue([h, &work] {
        // Returns at the coroutine's next suspension or its end; h is not used afterwards, as the
        // frame may be gone or running elsewhere.
        h.resume();
        {
            std::lock_guard lock(work.mutex);
            --work.running;
        }
        work.idle.notify_all();
    });
}

}  // namespace Engine::Detail

namespace Engine {

// Not to be called from pool work, whose own count would keep it waiting.
void WaitForThreadPool() {
    Detail::PoolWork& work = Detail::Work();
    std::unique_lock lock(work.mutex);
    work.idle.wait(lock, [&] { return work.running == 0; });
}

}  // namespace Engine
