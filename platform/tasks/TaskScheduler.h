#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tasks/Cancellation.h"
#include "platform/tasks/LoopAttachment.h"

namespace Engine::Detail {

class TaskScheduler;

// One suspended await, living in the awaiting coroutine frame. The scheduler
// keeps a pointer to it until it resumes it; a frame destroyed while waiting
// takes itself off the lists.
class LoopWaiter {
public:
    LoopWaiter() = default;
    // Awaits may be moved before they are awaited, never while waiting.
    LoopWaiter(LoopWaiter&& other) noexcept : token(std::move(other.token)) {}
    LoopWaiter& operator=(LoopWaiter&&) = delete;

    // Checked once per run of the waiter's phase; not called while the token is cancelled.
    virtual bool Ready() = 0;

    std::coroutine_handle<> handle;
    CancellationToken token;
    TaskScheduler* scheduler = nullptr;
    std::int64_t startFrame = 0;

protected:
    ~LoopWaiter();
};

// Resumes waiting frames from the current player loop: update waiters and
// main-thread posts at (Update, Tasks), fixed-step waiters at (FixedUpdate, Tasks).
class TaskScheduler {
public:
    // The scheduler of PlayerLoop::Current(), attached on first use.
    static TaskScheduler& Current();
    // Drops the scheduler with the frames still waiting on it (shutdown, tests).
    static void Shutdown();
    // Resume h on the main thread at the next update; safe from any thread.
    static void PostToMainThread(std::coroutine_handle<> h);

    TaskScheduler();
    ~TaskScheduler();
    struct MainQueue;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    void WaitForUpdate(LoopWaiter& waiter);
    void WaitForFixedStep(LoopWaiter& waiter);
    void Remove(LoopWaiter& waiter);

private:
    void UpdateTick();
    void FixedTick();
    void Process(std::vector<LoopWaiter*>& list, bool check);
    void DestroyWaiting();

    LoopAttachment attachment_;
    std::vector<LoopWaiter*> updates_;
    std::vector<LoopWaiter*> fixed_;
    std::vector<LoopWaiter*> resuming_;
    std::vector<std::coroutine_handle<>> draining_;
    std::shared_ptr<MainQueue> mainQueue_;
    std::thread::id mainThread_;
};

}  // namespace Engine::Detail
