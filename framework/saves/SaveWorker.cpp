/*
 * Turns a save into packed bytes and stores them, the local slot before the remote one, while
 * keeping overlapping writes in order. WriteAsync takes a number under the shared lock, RunWrite
 * packs, and just before storing compares that number with the newest one stored. WriteNow does
 * the same work on the caller's thread but takes its number after packing. The Order block is
 * shared, so a running write can outlive the SaveWorker.
 */
#include "framework/saves/SaveWorker.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "platform/tasks/Awaiters.h"

namespace Orvane::Saves {
namespace {

// Counts a write as running for as long as it lives.
struct Running {
    explicit Running(std::shared_ptr<SaveWorker::Order> o) : order(std::move(o)) {
        std::lock_guard guard(order->lock);
        ++order->running;
    }
    ~Running() {
        std::lock_guard guard(order->lock);
        --order->running;
    }
    // A copy would lower the count a second time without having raised it.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    std::shared_ptr<SaveWorker::Order> order;
};

Engine::Task<void> RunWrite(std::shared_ptr<const SaveModel> model, std::uint64_t number,
                            std::shared_ptr<SaveWorker::Order> order, std::shared_ptr<ISaveIoWorker> local,
                            std::shared_ptr<ISaveIoWorker> remote, std::shared_ptr<ISavePacker> packer,
                            std::shared_ptr<ISaveParser> parser) {
    const Running running(order);
    Bytes bytes;
    std::exception_ptr failure;
    co_await Engine::SwitchToThreadPool();
    try {
        bytes = packer->Pack(parser->ToJson(*model));
    } catch (...) {
        // co_await is not allowed inside a catch handler, so the exception is kept and rethrown
        // after the switch to the main thread.
        failure = std::current_exception();
    }
    co_await Engine::SwitchToMainThread();
    if (failure) std::rethrow_exception(failure);
    // Declared outside the block so the await comes after the lock is released; a mutex must not
    // stay held across a suspension.
    Engine::Task<bool> localWrite;
    {
        std::lock_guard guard(order->lock);
        // If writes 1 and 2 overlap and 2 is packed first, stored becomes 2 and write 1 ends here.
        if (number < order->stored) {
            Engine::Log::Message("Dropped an older save: a newer one is already stored");
            co_return;
        }
        order->stored = number;
        // The local slot writes synchronously, under the lock.
        localWrite = local->Write(bytes);
    }
    (void)co_await localWrite;
    (void)co_await remote->Write(std::move(bytes));
}

}  // namespace

SaveWorker::SaveWorker(std::shared_ptr<ISaveIoWorker> localWorker, std::shared_ptr<ISaveIoWorker> remoteWorker,
                       std::shared_ptr<ISavePacker> packer, std::shared_ptr<ISaveParser> parser)
    : localWorker_(std::move(localWorker)),
      remoteWorker_(std::move(remoteWorker)),
      packer_(std::move(packer)),
      parser_(std::move(parser)) {}

Engine::Task<void> SaveWorker::WriteAsync(std::shared_ptr<const SaveData> saveData) {
    if (!saveData || !saveData->Result) throw std::invalid_argument("A save without a model cannot be written");
    std::uint64_t number;
    {
        std::lock_guard guard(order_->lock);
        // Numbered at the call, so order follows the requests and not the packing speed. The first
        // number is 1, above the initial stored value of 0.
        number = ++order_->issued;
    }
    return RunWrite(saveData->Result, number, order_, localWorker_, remoteWorker_, packer_, parser_);
}

void SaveWorker::WriteNow(std::shared_ptr<const SaveData> saveData) {
    if (!saveData || !saveData->Result) throw std::invalid_argument("A save without a model cannot be written");
    const Bytes bytes = packer_->Pack(parser_->ToJson(*saveData->Result));
    std::lock_guard guard(order_->lock);
    // With 3 writes issued, this one becomes 4 and stored jumps to 4, so 1 to 3 can no longer
    // overwrite it.
    order_->stored = ++order_->issued;
    // The local slot writes synchronously; the remote one is a stand-in.
    (void)localWorker_->Write(bytes);
    (void)remoteWorker_->Write(bytes);
}

bool SaveWorker::HasWritesInFlight() const {
    std::lock_guard guard(order_->lock);
    return order_->running > 0;
}

void SaveWorker::Write(std::shared_ptr<const SaveData> saveData) {
    try {
        WriteAsync(std::move(saveData)).Forget();
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

}  // namespace Orvane::Saves
