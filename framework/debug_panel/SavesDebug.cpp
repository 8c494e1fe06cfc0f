/*
 * Puts save tools on the debug panel. Initialize gives the router a switch for saving, a button
 * that requests a save and three wipe buttons, and their callbacks call the objects received by
 * the constructor. The wipes go through ResetSavesDebug, which deletes the preferences, the local
 * saves or both, and quits the application whenever the local saves were deleted.
 */
#include "framework/debug_panel/SavesDebug.h"

#include "framework/saves/SaveContext.h"
#include "framework/saves/SaveIo.h"
#include "platform/engine/Application.h"
#include "platform/storage/Preferences.h"

namespace Orvane::DebugPanel {

ResetSavesDebug::ResetSavesDebug(std::shared_ptr<Engine::IPreferences> preferences,
                                 std::shared_ptr<Saves::LocalSaveWorker> local)
    : preferences_(std::move(preferences)), local_(std::move(local)) {}

// Both deletions are called before Quit, so neither depends on code that runs after the quit
// request.
void ResetSavesDebug::ResetAll() {
    preferences_->DeleteAll();
    local_->DeleteAll();
    Engine::Application::Quit();
}

void ResetSavesDebug::ClearPersistent() {
    local_->DeleteAll();
    Engine::Application::Quit();
}

// Leaves the local saves alone and, unlike the other two wipes, keeps the application running.
void ResetSavesDebug::ClearPrefs() { preferences_->DeleteAll(); }

SavesDebugOptionsInitializer::SavesDebugOptionsInitializer(std::shared_ptr<DebugOptionsRouter> router,
                                                           std::shared_ptr<Saves::EnableSaveDebug> enableSave,
                                                           std::shared_ptr<Saves::ISaveScheduler> scheduler,
                                                           std::shared_ptr<ResetSavesDebug> reset)
    : router_(std::move(router)),
      enableSave_(std::move(enableSave)),
      scheduler_(std::move(scheduler)),
      reset_(std::move(reset)) {}

void SavesDebugOptionsInitializer::Initialize() {
    // The callback captures this local copy of the pointer instead of this, so it keeps the object
    // alive and stays valid if the initializer is destroyed first.
    auto enableSave = enableSave_;
    router_->AddOption(std::make_shared<ToggleOption>(
        "Enable saves", true, [enableSave](bool on) { enableSave->SetSavesEnabled(on); }));
    auto scheduler = scheduler_;
    router_->AddOption(std::make_shared<InvokableOption>(
        "ScheduleSave",
        std::vector<InvokableOption::NamedInvocation>{{"Request Save", [scheduler] { scheduler->ScheduleSave(); }}}));
    auto reset = reset_;
    router_->AddOption(std::make_shared<InvokableOption>(
        "Clear Saves", std::vector<InvokableOption::NamedInvocation>{
                           {"Reset All", [reset] { reset->ResetAll(); }},
                           {"Clear Persistent", [reset] { reset->ClearPersistent(); }},
                           {"Clear Prefs", [reset] { reset->ClearPrefs(); }},
                       }));
}

}  // namespace Orvane::DebugPanel
