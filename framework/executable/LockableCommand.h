#pragma once
#include "framework/executable/Executable.h"

namespace Orvane::Executable {

// A command whose work is synchronous. Once locked, each run waits after its work
// until Unlock; an Unlock with no run waiting releases the next run.
class LockableCommand : public IExecutable<> {
public:
    LockableCommand() = default;

    Engine::Task<void> Execute() final;
    void Lock() { isExecutionLocked_ = true; }
    void Unlock();
    bool IsExecutionLocked() const { return isExecutionLocked_; }

protected:
    // The command's work.
    virtual void ExecuteSync() = 0;

private:
    Engine::TaskCompletionSource<> tcs_;
    bool isExecutionLocked_ = false;
    bool waiting_ = false;
};

}  // namespace Orvane::Executable
