/*
 * Declares a lockable command that requests a save from a shared scheduler when it is executed.
 */
#pragma once
#include <memory>

#include "framework/executable/LockableCommand.h"
#include "platform/di/Container.h"

namespace Orvane::Saves {
// The forward declaration is enough here, because the scheduler is only held and passed by
// shared_ptr.
class ISaveScheduler;
}

namespace Veltro::Granulo {

// Schedules a save; bound to the purchase signals.
class SaveCommand final : public Orvane::Executable::LockableCommand {
public:
    using Inject = Engine::Di::Deps<Orvane::Saves::ISaveScheduler>;
    explicit SaveCommand(std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler)
        : saveScheduler_(std::move(saveScheduler)) {}

protected:
    void ExecuteSync() override;

private:
    std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler_;
};

}  // namespace Veltro::Granulo
