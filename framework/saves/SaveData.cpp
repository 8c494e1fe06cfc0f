#include "framework/saves/SaveData.h"

namespace Orvane::Saves {

ConflictSolveResult AutoConflictSolver::Solve(std::shared_ptr<const SaveData> local,
                                              std::shared_ptr<const SaveData> remote) const {
    if (local->HasErrors && remote->HasErrors) return {ConflictSolveStatus::BothCorrupted, nullptr};
    if (local->IsEmpty() && remote->IsEmpty()) return {ConflictSolveStatus::BothEmpty, nullptr};
    const bool localGood = !local->IsEmpty() && !local->HasErrors;
    const bool remoteGood = !remote->IsEmpty() && !remote->HasErrors;
    if (localGood && remoteGood) {
        const bool keepLocal = local->Result->TimeStamp() >= remote->Result->TimeStamp();
        return {ConflictSolveStatus::Solved, keepLocal ? local : remote};
    }
    if (localGood) return {ConflictSolveStatus::Solved, local};
    return {ConflictSolveStatus::Solved, remote};
}

}  // namespace Orvane::Saves
