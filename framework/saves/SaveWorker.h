#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/saves/SaveData.h"
#include "framework/saves/SaveIo.h"
#include "framework/saves/SavePacker.h"
#include "framework/saves/SaveParser.h"

namespace Orvane::Saves {

class ISaveWorker {
public:
    virtual ~ISaveWorker() = default;
    // Starts a write and returns at once.
    virtual void Write(std::shared_ptr<const SaveData> saveData) = 0;
    // Packs and stores the save before returning (the game is about to stop); the writes
    // still in flight are older and will be dropped.
    virtual void WriteNow(std::shared_ptr<const SaveData> saveData) = 0;
    // Whether a write was started that has not reached the local slot yet.
    virtual bool HasWritesInFlight() const = 0;
};

// Builds and packs the tree on a pool thread (the records are copies, so the worker
// touches no game object), then on the main thread stores the bytes in the local slot
// and hands them to the remote one. When writes overlap, a save older than the one
// already stored is dropped. Failures are logged.
class SaveWorker final : public ISaveWorker {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Named<ISaveIoWorker, LocalSlot>, Engine::Di::Named<ISaveIoWorker, RemoteSlot>,
                                    ISavePacker, ISaveParser>;
    SaveWorker(std::shared_ptr<ISaveIoWorker> localWorker, std::shared_ptr<ISaveIoWorker> remoteWorker,
               std::shared_ptr<ISavePacker> packer, std::shared_ptr<ISaveParser> parser);

    void Write(std::shared_ptr<const SaveData> saveData) override;
    void WriteNow(std::shared_ptr<const SaveData> saveData) override;
    bool HasWritesInFlight() const override;

    // Completes when the write has ended (tests).
    Engine::Task<void> WriteAsync(std::shared_ptr<const SaveData> saveData);

    // Shared with the writes in flight.
    struct Order {
        std::mutex lock;
        std::uint64_t issued = 0;
        std::uint64_t stored = 0;
        // Writes started and not ended (stored, dropped or failed).
        int running = 0;
    };

private:
    std::shared_ptr<ISaveIoWorker> localWorker_;
    std::shared_ptr<ISaveIoWorker> remoteWorker_;
    std::shared_ptr<ISavePacker> packer_;
    std::shared_ptr<ISaveParser> parser_;
    std::shared_ptr<Order> order_ = std::make_shared<Order>();
};

}  // namespace Orvane::Saves
