#pragma once
#include <memory>

#include "framework/saves/SaveModel.h"

namespace Orvane::Saves {

// A save that was read or made, with where it came from.
class SaveData {
public:
    SaveData(std::shared_ptr<const SaveModel> result, bool hasErrors) : Result(std::move(result)), HasErrors(hasErrors) {}
    virtual ~SaveData() = default;

    const std::shared_ptr<const SaveModel> Result;
    const bool HasErrors;

    virtual bool IsLocalSave() const { return false; }
    virtual bool IsInitial() const { return false; }
    bool IsEmpty() const { return !Result || Result->Records().empty(); }
    bool SaveCameFromNewerBuild(int currentVersion) const { return Result && currentVersion < Result->Header.Version; }
};

class LocalSaveData final : public SaveData {
public:
    using SaveData::SaveData;
    explicit LocalSaveData(const SaveParsingResult& read) : SaveData(read.Model, read.HasErrors) {}
    bool IsLocalSave() const override { return true; }
};

class RemoteSaveData final : public SaveData {
public:
    using SaveData::SaveData;
    explicit RemoteSaveData(const SaveParsingResult& read) : SaveData(read.Model, read.HasErrors) {}
};

// The first-run state: no model.
class InitialSaveData final : public SaveData {
public:
    InitialSaveData() : SaveData(nullptr, false) {}
    bool IsInitial() const override { return true; }
};

enum class ConflictSolveStatus { Solved = 0, Forced = 1, NotSolved = 2, BothCorrupted = 3, BothEmpty = 4 };

struct ConflictSolveResult {
    ConflictSolveStatus Status = ConflictSolveStatus::NotSolved;
    std::shared_ptr<const SaveData> Result;
};

class IAutoConflictSolver {
public:
    virtual ~IAutoConflictSolver() = default;
    virtual ConflictSolveResult Solve(std::shared_ptr<const SaveData> local, std::shared_ptr<const SaveData> remote) const = 0;
};

// Both corrupted, both empty, the later of two good saves (a tie keeps local), the good local, else remote.
class AutoConflictSolver final : public IAutoConflictSolver {
public:
    ConflictSolveResult Solve(std::shared_ptr<const SaveData> local, std::shared_ptr<const SaveData> remote) const override;
};

}  // namespace Orvane::Saves
