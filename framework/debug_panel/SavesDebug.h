/*
 * Offers wiping of stored data and control over saving as debug panel options. Both classes list
 * their dependencies in Inject and hold them as shared pointers; the initializer receives the
 * ResetSavesDebug and wires its methods to buttons when Initialize is called.
 */
#pragma once
#include <memory>

#include "framework/debug_panel/DebugOptions.h"
#include "platform/di/Kernel.h"

namespace Engine {
class IPreferences;
}

namespace Orvane::Saves {
class EnableSaveDebug;
class ISaveScheduler;
class LocalSaveWorker;
}  // namespace Orvane::Saves

namespace Orvane::DebugPanel {

// Wipes the stored progress: the preferences, the save file, or both, then quits.
class ResetSavesDebug {
public:
    using Inject = Engine::Di::Deps<Engine::IPreferences, Engine::Di::Named<Saves::LocalSaveWorker, "Local">>;
    // The parameters follow the order of Inject, where the worker is asked for under the name
    // "Local".
    ResetSavesDebug(std::shared_ptr<Engine::IPreferences> preferences, std::shared_ptr<Saves::LocalSaveWorker> local);

    void ResetAll();
    void ClearPersistent();
    // Touches the preferences only and does not quit.
    void ClearPrefs();

private:
    std::shared_ptr<Engine::IPreferences> preferences_;
    std::shared_ptr<Saves::LocalSaveWorker> local_;
};

// The save options: "Enable saves", "ScheduleSave" and "Clear Saves".
class SavesDebugOptionsInitializer final : public Engine::Di::IInitializable {
public:
    using Contracts = std::tuple<>;
    using Inject = Engine::Di::Deps<DebugOptionsRouter, Saves::EnableSaveDebug, Saves::ISaveScheduler, ResetSavesDebug>;
    SavesDebugOptionsInitializer(std::shared_ptr<DebugOptionsRouter> router,
                                 std::shared_ptr<Saves::EnableSaveDebug> enableSave,
                                 std::shared_ptr<Saves::ISaveScheduler> scheduler,
                                 std::shared_ptr<ResetSavesDebug> reset);
    // Builds new options on each call, so a second call would hand the router a second set.
    void Initialize() override;

private:
    std::shared_ptr<DebugOptionsRouter> router_;
    std::shared_ptr<Saves::EnableSaveDebug> enableSave_;
    std::shared_ptr<Saves::ISaveScheduler> scheduler_;
    std::shared_ptr<ResetSavesDebug> reset_;
};

}  // namespace Orvane::DebugPanel
