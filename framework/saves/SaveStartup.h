#pragma once
#include <memory>

#include "framework/saves/SaveContext.h"
#include "framework/saves/SaveData.h"
#include "framework/saves/SaveIo.h"
#include "framework/saves/SavePipeline.h"
#include "framework/saves/Saver.h"
#include "platform/tasks/Task.h"

namespace Orvane::Saves {

// Hands the chosen save from start-up processing to the applier.
class SaveHolder {
public:
    // Waits for the next SetSave.
    Engine::Task<std::shared_ptr<const SaveData>> RetrieveAsync();
    // A second SetSave before a retrieval is ignored.
    void SetSave(std::shared_ptr<const SaveData> saveData);
    void MakeSnapshot(std::shared_ptr<const SaveData> saveData) { state_->snapshot = std::move(saveData); }
    void RestoreSnapshot();

    struct State {
        Engine::TaskCompletionSource<std::shared_ptr<const SaveData>> tcs;
        std::shared_ptr<const SaveData> snapshot;
    };

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Reads both slots, picks one and hands it to the holder. An unreadable local file is
// copied aside before anything may replace it.
class SavesProcessor {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Named<ISaveIoWorker, RemoteSlot>, Engine::Di::Named<ISaveIoWorker, LocalSlot>,
                                    Engine::Di::Named<ICorruptSaveKeeper, LocalSlot>, IAutoConflictSolver, SavePipeline,
                                    SaveHolder>;
    SavesProcessor(std::shared_ptr<ISaveIoWorker> remoteWorker, std::shared_ptr<ISaveIoWorker> localWorker,
                   std::shared_ptr<ICorruptSaveKeeper> corruptKeeper, std::shared_ptr<IAutoConflictSolver> autoConflictSolver,
                   std::shared_ptr<SavePipeline> savePipeline, std::shared_ptr<SaveHolder> saveHolder);

    Engine::Task<void> StartProcessingSaves();

    struct Parts {
        std::shared_ptr<ISaveIoWorker> remoteWorker, localWorker;
        std::shared_ptr<ICorruptSaveKeeper> corruptKeeper;
        std::shared_ptr<IAutoConflictSolver> autoConflictSolver;
        std::shared_ptr<SavePipeline> savePipeline;
        std::shared_ptr<SaveHolder> saveHolder;
    };

private:
    std::shared_ptr<const Parts> parts_;
};

// Waits for the holder and applies. A local save that fails to apply is copied aside,
// logged, and every saveable goes back to its first-run state.
class SavesApplier {
public:
    using Inject = Engine::Di::Deps<ISaver, SaveHolder, Engine::Di::Named<ICorruptSaveKeeper, LocalSlot>>;
    SavesApplier(std::shared_ptr<ISaver> saver, std::shared_ptr<SaveHolder> saveHolder,
                 std::shared_ptr<ICorruptSaveKeeper> corruptKeeper)
        : saver_(std::move(saver)), saveHolder_(std::move(saveHolder)), corruptKeeper_(std::move(corruptKeeper)) {}

    Engine::Task<void> WaitAndApply();
    // Whether the applied state came from a stored save (false on a first run).
    bool LoadedStoredSave() const { return *loadedStored_; }

private:
    std::shared_ptr<ISaver> saver_;
    std::shared_ptr<SaveHolder> saveHolder_;
    std::shared_ptr<ICorruptSaveKeeper> corruptKeeper_;
    std::shared_ptr<bool> loadedStored_ = std::make_shared<bool>(false);
};

// Lifts the Initial block once the loaded state is applied.
class InitialSavesUnblocker {
public:
    using Inject = Engine::Di::Deps<ISaveContext>;
    explicit InitialSavesUnblocker(std::shared_ptr<ISaveContext> saveContext) : saveContext_(std::move(saveContext)) {}
    void Unblock() { saveContext_->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial); }

private:
    std::shared_ptr<ISaveContext> saveContext_;
};

// Made eagerly: asking for every bound record makes the self-saving ones register
// before the load.
class SaveComponentManager {
public:
    using Inject = Engine::Di::Deps<Engine::Di::All<ISaveComponent>>;
    explicit SaveComponentManager(std::vector<std::shared_ptr<ISaveComponent>> saveComponents)
        : saveComponents_(std::move(saveComponents)) {}
    std::size_t Count() const { return saveComponents_.size(); }

private:
    std::vector<std::shared_ptr<ISaveComponent>> saveComponents_;
};

}  // namespace Orvane::Saves
