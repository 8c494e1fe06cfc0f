#include "platform/jobs/Jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace Engine::Jobs {

IndexRange SplitRange(int count, int parts, int part) {
    if (parts < 1) throw std::invalid_argument("SplitRange: parts must be at least 1, got " + std::to_string(parts));
    if (count < 0) throw std::invalid_argument("SplitRange: count must not be negative, got " + std::to_string(count));
    if (part < 0 || part >= parts) {
        throw std::invalid_argument("SplitRange: part " + std::to_string(part) + " is outside [0, " +
                                    std::to_string(parts) + ")");
    }
    const int base = count / parts;
    const int firstLonger = parts - count % parts;  // parts from here on hold base + 1
    const int begin = part * base + (part > firstLonger ? part - firstLonger : 0);
    const int size = base + (part >= firstLonger ? 1 : 0);
    return {begin, begin + size};
}

namespace Detail {

namespace {

// Workers that sleep on a condition variable between calls instead of
// spinning, so frames that do not fork cost no CPU on them. One call runs at a time; the caller takes parts too.
// Never destroyed, so calls made while statics are torn down stay valid.
class WorkerPool {
public:
    static constexpr int MaxParts = 0xFFFF;

    explicit WorkerPool(int workers) {
        for (int i = 0; i < workers; ++i) std::thread([this] { Work(); }).detach();
    }

    static WorkerPool* Instance() {
        static WorkerPool* pool = [] {
            const unsigned cores = std::thread::hardware_concurrency();
            const int workers = static_cast<int>(std::clamp(cores, 2u, 8u)) - 1;
            return new WorkerPool(workers);
        }();
        return pool;
    }

    static bool InWorker() { return inWorker_; }

    void Run(int parts, void* body, PartFn fn) {
        std::lock_guard lock(callMutex_);
        body_ = body;
        fn_ = fn;
        error_ = nullptr;
        done_.store(0, std::memory_order_relaxed);
        ++round_;
        // A part is claimed from the ticket, which names the round, the part count and the next part.
        ticket_.store(static_cast<std::uint64_t>(round_) << 32 | static_cast<std::uint64_t>(parts) << 16,
                      std::memory_order_release);
        {
            std::lock_guard sleep(sleepMutex_);
            wake_.fetch_add(1, std::memory_order_release);
        }
        if (sleepers_.load(std::memory_order_acquire) > 0) wakeUp_.notify_all();
        TakeParts();
        // The other parts are short: wait for them awake.
        while (done_.load(std::memory_order_acquire) < parts) Pause();
        if (error_) std::rethrow_exception(error_);
    }

private:
    // A worker sleeps as soon as its parts are done, until the next call wakes it:
    // the caller takes parts itself, so a late worker costs no wait, while one
    // that waited awake would burn a core for every call.
    void Work() {
        inWorker_ = true;
        std::uint32_t seen = 0;
        for (;;) {
            if (wake_.load(std::memory_order_acquire) == seen) {
                std::unique_lock sleep(sleepMutex_);
                sleepers_.fetch_add(1, std::memory_order_acq_rel);
                wakeUp_.wait(sleep, [&] { return wake_.load(std::memory_order_acquire) != seen; });
                sleepers_.fetch_sub(1, std::memory_order_acq_rel);
            }
            seen = wake_.load(std::memory_order_acquire);
            TakeParts();
        }
    }

    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    void TakeParts() {
        std::uint64_t t = ticket_.load(std::memory_order_acquire);
        for (;;) {
            const int parts = static_cast<int>(t >> 16 & 0xFFFF);
            const int part = static_cast<int>(t & 0xFFFF);
            if (part >= parts) return;
            if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
            try {
                fn_(body_, part);
            } catch (...) {
                std::lock_guard lock(errorMutex_);
                if (!error_) error_ = std::current_exception();
            }
            done_.fetch_add(1, std::memory_order_acq_rel);
            t = ticket_.load(std::memory_order_acquire);
        }
    }

    static thread_local bool inWorker_;
    std::mutex callMutex_;
    std::mutex errorMutex_;
    // Workers sleep on wakeUp_ until wake_ moves on.
    std::mutex sleepMutex_;
    std::condition_variable wakeUp_;
    std::atomic<std::uint32_t> wake_{0};
    std::atomic<int> sleepers_{0};
    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<int> done_{0};
    std::uint32_t round_ = 0;
    // Written by the caller before the ticket is published; read by whoever claims a part.
    void* body_ = nullptr;
    PartFn fn_ = nullptr;
    std::exception_ptr error_;
};

thread_local bool WorkerPool::inWorker_ = false;

}  // namespace

bool InWorker() { return WorkerPool::InWorker(); }

void Run(int parts, void* body, PartFn fn) {
    if (parts <= 0) return;
    if (parts == 1 || parts > WorkerPool::MaxParts || WorkerPool::InWorker()) {
        for (int i = 0; i < parts; ++i) fn(body, i);
        return;
    }
    WorkerPool::Instance()->Run(parts, body, fn);
}

}  // namespace Detail

bool IsWorkerThread() { return Detail::InWorker(); }

}  // namespace Engine::Jobs
