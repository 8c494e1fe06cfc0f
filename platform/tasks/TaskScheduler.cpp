/*
 * Resumes suspended coroutines on the main thread from the update and fixed-step phases of the
 * player loop. Loop waiters sit in lists of pointers, while frames returning from other threads
 * pass through a queue guarded by a mutex. The scheduler is created on demand, replaced when its
 * loop goes stale, and destroys the frames still waiting when it goes.
 */
#include "platform/tasks/TaskScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine::Detail {

struct TaskScheduler::MainQueue {
    std::mutex mutex;
    std::vector<std::coroutine_handle<>> pending;
};

namespace {

std::mutex publishedMutex;
// Weak, so it expires with the scheduler that owns the queue.
std::weak_ptr<TaskScheduler::MainQueue> published;

std::unique_ptr<TaskScheduler>& Instance() {
    static std::unique_ptr<TaskScheduler> instance;
    return instance;
}

void Push(TaskScheduler::MainQueue& queue, std::coroutine_handle<> h) {
    std::lock_guard lock(queue.mutex);
    queue.pending.push_back(h);
}

}  // namespace

// scheduler is set only while the waiter is registered, so this matters when a frame is destroyed
// in mid-wait.
LoopWaiter::~LoopWaiter() {
    if (scheduler) scheduler->Remove(*this);
}

TaskScheduler& TaskScheduler::Current() {
    auto& instance = Instance();
    if (!instance || instance->attachment_.IsStale()) {
        // Frames still waiting on an old loop are dropped with it.
        auto old = std::move(instance);
        // The successor exists before the old scheduler goes, so code run by the destroyed frames
        // finds a usable one.
        instance = std::make_unique<TaskScheduler>();
        old.reset();
    }
    return *instance;
}

void TaskScheduler::Shutdown() {
    auto old = std::move(Instance());
    old.reset();
}

TaskScheduler::TaskScheduler() : mainQueue_(std::make_shared<MainQueue>()), mainThread_(std::this_thread::get_id()) {
    auto& loop = attachment_.Reattach();
    attachment_.Keep(loop.Add(LoopPhase::Update, LoopOrder::Tasks, [this] { UpdateTick(); }));
    attachment_.Keep(loop.Add(LoopPhase::FixedUpdate, LoopOrder::Tasks, [this] { FixedTick(); }));
    updates_.reserve(64);
    fixed_.reserve(16);
    resuming_.reserve(64);
    draining_.reserve(16);
    mainQueue_->pending.reserve(16);
    std::lock_guard lock(publishedMutex);
    published = mainQueue_;
}

TaskScheduler::~TaskScheduler() {
    {
        std::lock_guard lock(publishedMutex);
        // Current() builds the successor first, so the published queue may already be the newer
        // one and must then stay.
        if (published.lock() == mainQueue_) published.reset();
    }
    DestroyWaiting();
}

void TaskScheduler::DestroyWaiting() {
    auto lists = {&updates_, &fixed_, &resuming_};
    std::vector<std::coroutine_handle<>> frames;
    for (auto* list : lists) {
        for (auto* w : *list) {
            if (!w) continue;
            // Detached waiters do not call Remove when their frames are destroyed below.
            w->scheduler = nullptr;
            frames.push_back(w->handle);
        }
        list->clear();
    }
    {
        std::lock_guard lock(mainQueue_->mutex);
        frames.insert(frames.end(), mainQueue_->pending.begin(), mainQueue_->pending.end());
        mainQueue_->pending.clear();
    }
    for (auto h : frames) h.destroy();
}

void TaskScheduler::PostToMainThread(std::coroutine_handle<> h) {
    auto& instance = Instance();
    if (instance && instance->mainThread_ == std::this_thread::get_id()) {
        // Even on the main thread the frame is queued, not resumed here; Current() first replaces
        // a stale scheduler.
        Push(*Current().mainQueue_, h);
        return;
    }
    std::shared_ptr<MainQueue> queue;
    {
        std::lock_guard lock(publishedMutex);
        queue = published.lock();
    }
    if (!queue) {
        Log::Error("No main thread loop to return a task to; the task is dropped");
        h.destroy();
        return;
    }
    Push(*queue, h);
}

void TaskScheduler::WaitForUpdate(LoopWaiter& waiter) {
    waiter.scheduler = this;
    waiter.startFrame = Time::frameCount();
    updates_.push_back(&waiter);
}

void TaskScheduler::WaitForFixedStep(LoopWaiter& waiter) {
    waiter.scheduler = this;
    waiter.startFrame = Time::frameCount();
    fixed_.push_back(&waiter);
}

void TaskScheduler::Remove(LoopWaiter& waiter) {
    waiter.scheduler = nullptr;
    for (auto* list : {&updates_, &fixed_, &resuming_}) {
        // Slots are nulled rather than erased, because Process may be walking these lists by
        // index.
        std::replace(list->begin(), list->end(), &waiter, static_cast<LoopWaiter*>(nullptr));
    }
}

void TaskScheduler::UpdateTick() {
    {
        std::lock_guard lock(mainQueue_->mutex);
        // Swapping lets the frames resume without the lock held; one that posts again lands in
        // pending and waits for the next tick.
        draining_.swap(mainQueue_->pending);
    }
    for (auto h : draining_) h.resume();
    draining_.clear();
    Process(updates_, true);
}

void TaskScheduler::FixedTick() {
    Process(fixed_, false);
}

// Sorts the list first and resumes afterwards. For [A, null, B, C] with only B ready, the list
// shrinks to [A, C] and B moves to resuming_. With check false, each waiter left in the list is
// resumed without asking Ready.
void TaskScheduler::Process(std::vector<LoopWaiter*>& list, bool check) {
    // Waiters added while resuming wait for the next run.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* w = list[i];
        if (!w) continue;
        if (w->token.IsCancellationRequested() || !check || w->Ready()) {
            resuming_.push_back(w);
        } else {
            list[keep++] = w;
        }
    }
    list.resize(keep);
    for (std::size_t i = 0; i < resuming_.size(); ++i) {
        auto* w = resuming_[i];
        // An earlier resume in this loop may have destroyed this waiter, and Remove then cleared
        // its slot.
        if (!w) continue;
        // Unregistered before resuming, since the resumed frame may destroy the waiter; w must not
        // be touched after that.
        w->scheduler = nullptr;
        resuming_[i] = nullptr;
        w->handle.resume();
    }
    resuming_.clear();
}

}  // namespace Engine::Detail
