#pragma once
#include <memory>

#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/di/Kernel.h"

namespace Orvane::Saves {

class ISaveContext;
class ISaver;
class SaveWorker;

// The game saves once more as it quits, on the main thread: a save still packing on a pool
// thread, or one asked for in the last frame, would otherwise be lost. Nothing is written
// while saving is blocked (before the start-up has applied the stored save).
class SaveOnQuit final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<ISaveContext, ISaver, SaveWorker>;
    SaveOnQuit(std::shared_ptr<ISaveContext> saveContext, std::shared_ptr<ISaver> saver,
               std::shared_ptr<SaveWorker> saveWorker);

    void Initialize() override;
    void Save();

private:
    std::shared_ptr<ISaveContext> saveContext_;
    std::shared_ptr<ISaver> saver_;
    std::shared_ptr<SaveWorker> saveWorker_;
    Engine::EventSubscription quitting_;
};

}  // namespace Orvane::Saves
