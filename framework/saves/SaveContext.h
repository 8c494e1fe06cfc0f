#pragma once
#include "platform/core/Event.h"
#include <memory>
#include <string>
#include <vector>

#include "framework/saves/SaveWorker.h"
#include "framework/saves/Saver.h"
#include "platform/di/Kernel.h"

namespace Orvane::Saves {

enum class SaveBlockingContext { Initial = 0, Tutorial = 1, Debug = 2 };
enum class SaveBehaviour { SaveDisabled = 0, SaveEnabled = 1 };

const char* NameOf(SaveBlockingContext context);

class ISaveContext {
public:
    virtual ~ISaveContext() = default;
    virtual bool IsBlocked() const = 0;
    virtual void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) = 0;
    virtual const std::vector<SaveBlockingContext>& SaveBlockers() const = 0;
};

// Blocked by Initial from the start. Each disable adds an entry, each enable removes one.
class SaveContext final : public ISaveContext {
public:
    bool IsBlocked() const override { return !blockers_.empty(); }
    void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) override;
    const std::vector<SaveBlockingContext>& SaveBlockers() const override { return blockers_; }

private:
    std::vector<SaveBlockingContext> blockers_{SaveBlockingContext::Initial};
};

class ISaveScheduler {
public:
    virtual ~ISaveScheduler() = default;
    // The save is made at this frame's late tick; any number of calls give one save.
    virtual void ScheduleSave() = 0;
};

// Writes at most one save per frame, at late tick; a request that meets a blocked
// context is dropped with a warning.
class SaveScheduler final : public ISaveScheduler, public Engine::Di::ILateTickable {
public:
    using Contracts = std::tuple<ISaveScheduler>;
    using Inject = Engine::Di::Deps<ISaveContext, ISaveWorker, ISaver>;
    SaveScheduler(std::shared_ptr<ISaveContext> saveContext, std::shared_ptr<ISaveWorker> saveWorker,
                  std::shared_ptr<ISaver> saver);

    void ScheduleSave() override { frameSaveRequested_ = true; }
    void LateTick() override;
    // When the game stops: a save still asked for or on its way is written before it goes.
    void FlushOnQuit();

private:
    void PerformSave();

    std::shared_ptr<ISaveContext> saveContext_;
    std::shared_ptr<ISaveWorker> saveWorker_;
    std::shared_ptr<ISaver> saver_;
    bool frameSaveRequested_ = false;
    Engine::EventSubscription quitting_;
};

// The debug switch of saving: off adds the Debug blocker, on removes it when present.
class EnableSaveDebug {
public:
    using Inject = Engine::Di::Deps<ISaveContext>;
    explicit EnableSaveDebug(std::shared_ptr<ISaveContext> context) : context_(std::move(context)) {}
    void SetSavesEnabled(bool enabled);
    bool SavesEnabled() const;

private:
    std::shared_ptr<ISaveContext> context_;
};

}  // namespace Orvane::Saves
