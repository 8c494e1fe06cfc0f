/*
 * Carries the stored save from the slots into the running game in two halves that meet in
 * SaveHolder. Processing reads both slots, falls back to the backup when the local one is
 * unreadable, lets the solver choose and hands the choice to the holder. Applying waits on the
 * holder, loads what arrives and, if that throws, puts the constructed state back. The coroutines
 * are free functions that take shared pointers, so they do not depend on the object that started
 * them.
 */
#include "framework/saves/SaveStartup.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace Orvane::Saves {
namespace {

Engine::Task<std::shared_ptr<const SaveData>> Retrieve(std::shared_ptr<SaveHolder::State> state) {
    auto data = co_await state->tcs.Task();
    // A completion source delivers one result, so a new one is put in place for the next SetSave,
    // such as the one RestoreSnapshot makes.
    state->tcs = Engine::TaskCompletionSource<std::shared_ptr<const SaveData>>();
    co_return data;
}

Engine::Task<void> Process(std::shared_ptr<const SavesProcessor::Parts> parts) {
    auto remote = std::make_shared<RemoteSaveData>(co_await parts->savePipeline->GetSaveModelAsync(parts->remoteWorker));
    auto local = std::make_shared<LocalSaveData>(co_await parts->savePipeline->GetSaveModelAsync(parts->localWorker));
    if (local->HasErrors) {
        // Set aside before anything else happens, so that a later write cannot replace the
        // unreadable file before it is copied.
        parts->corruptKeeper->SetAsideCorrupt();
        // The last good save before a first run.
        if (auto backup = parts->corruptKeeper->Backup()) {
            const SaveParsingResult fromBackup = co_await parts->savePipeline->GetSaveModelAsync(backup);
            // A backup that is empty or unreadable too leaves local with its error flag, so the
            // solver still sees a corrupted local slot.
            if (!fromBackup.HasErrors && fromBackup.Model) {
                Engine::Log::Warning("The save file could not be read; its backup " + std::string(LocalSaveWorker::FileName) +
                                     ".bak was loaded");
                local = std::make_shared<LocalSaveData>(fromBackup);
            }
        }
    }
    const ConflictSolveResult solved = parts->autoConflictSolver->Solve(local, remote);
    // Forced counts as a first run just when its result is missing or empty; a forced save with
    // content is loaded like another.
    const bool firstRun = solved.Status == ConflictSolveStatus::BothCorrupted ||
                          solved.Status == ConflictSolveStatus::BothEmpty ||
                          (solved.Status == ConflictSolveStatus::Forced && (!solved.Result || solved.Result->IsEmpty()));
    if (firstRun || !solved.Result) {
        // A first run still sets a save, because the applying half waits on the holder and would
        // otherwise not go on.
        parts->saveHolder->SetSave(std::make_shared<InitialSaveData>());
    } else {
        parts->saveHolder->SetSave(solved.Result);
    }
}

Engine::Task<void> Apply(std::shared_ptr<ISaver> saver, std::shared_ptr<SaveHolder> holder,
                         std::shared_ptr<ICorruptSaveKeeper> corruptKeeper, std::shared_ptr<bool> loadedStored) {
    auto data = co_await holder->RetrieveAsync();
    // The constructed state, to undo a load that stops half-way.
    std::shared_ptr<const SaveData> constructed;
    try {
        // Taken before the load, as LoadFromSave may already have changed some objects when it
        // throws. If CreateSave itself throws, this stays null and the recovery below skips it.
        constructed = saver->CreateSave();
        saver->LoadFromSave(*data);
        *loadedStored = !data->IsEmpty();
        if (*loadedStored) Engine::Log::Message(std::string("Loaded the ") + (data->IsLocalSave() ? "local" : "remote") + " save");
        co_return;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Critical error occured during save applying \n") + error.what());
    }
    // The file could be parsed but not applied, so it is kept like an unreadable one. Data from
    // elsewhere says nothing against the local file.
    if (data->IsLocalSave()) corruptKeeper->SetAsideCorrupt();
    try {
        // The constructed state goes in first to overwrite what the broken load left behind, then
        // the initial save is applied over it.
        if (constructed) saver->LoadFromSave(*constructed);
        saver->LoadFromSave(InitialSaveData());
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Critical error occured during save applying \n") + error.what());
    }
}

}  // namespace

Engine::Task<std::shared_ptr<const SaveData>> SaveHolder::RetrieveAsync() { return Retrieve(state_); }

void SaveHolder::SetSave(std::shared_ptr<const SaveData> saveData) { state_->tcs.TrySetResult(std::move(saveData)); }

void SaveHolder::RestoreSnapshot() {
    if (!state_->snapshot) throw std::logic_error("Trying to restore null snapshot!");
    // The exchange empties the snapshot, so it can be restored once; a second call without a new
    // snapshot throws.
    SetSave(std::exchange(state_->snapshot, nullptr));
}

SavesProcessor::SavesProcessor(std::shared_ptr<ISaveIoWorker> remoteWorker, std::shared_ptr<ISaveIoWorker> localWorker,
                               std::shared_ptr<ICorruptSaveKeeper> corruptKeeper,
                               std::shared_ptr<IAutoConflictSolver> autoConflictSolver,
                               std::shared_ptr<SavePipeline> savePipeline, std::shared_ptr<SaveHolder> saveHolder)
    : parts_(std::make_shared<const Parts>(Parts{std::move(remoteWorker), std::move(localWorker), std::move(corruptKeeper),
                                                 std::move(autoConflictSolver), std::move(savePipeline),
                                                 std::move(saveHolder)})) {}

Engine::Task<void> SavesProcessor::StartProcessingSaves() { return Process(parts_); }

Engine::Task<void> SavesApplier::WaitAndApply() { return Apply(saver_, saveHolder_, corruptKeeper_, loadedStored_); }

}  // namespace Orvane::Saves
