/*
 * Builds the callbacks behind the level hot keys and registers the three actions. A callback logs
 * the key and action name, then hands the current mode's signal bus to the subclass's Fire, which
 * picks the signal.
 */
#include "game/flow/debug/LevelHotKeys.h"

#include "game/flow/signals/LevelSignals.h"
#include "platform/core/Log.h"

namespace Veltro::Modes {

std::function<void()> LevelHotKeyAction::Action() const {
    // The lambda holds a bare this, so the action must outlive every copy of the returned
    // function.
    return [this] {
        Engine::Log::Message("<color=cyan>HotKey '" + Key() + "': " + ActionName() + " </color>");
        // The mode is looked up at each press, so the keys follow a mode change without
        // registering again. A current mode must exist by then.
        Fire(*gameModesController_->CurrentMode()->SignalBus());
    };
}

void LevelFailAction::Fire(Engine::SignalBus& bus) const { bus.Fire<Granulo::LevelFailing>(); }
void LevelCompleteAction::Fire(Engine::SignalBus& bus) const { bus.Fire<Granulo::LevelCompleting>(); }
void LevelRestartAction::Fire(Engine::SignalBus& bus) const { bus.Fire<Granulo::LevelRestarting>(); }

LevelBasedHotkeysInitializer::LevelBasedHotkeysInitializer(std::shared_ptr<Orvane::DebugPanel::IHotKeyDebug> hotKeys,
                                                           std::shared_ptr<GameModesController> gameModesController) {
    hotKeys->RegisterAction(std::make_shared<LevelFailAction>(gameModesController));
    hotKeys->RegisterAction(std::make_shared<LevelCompleteAction>(gameModesController));
    // Only this last registration may move the pointer; the two above still need their copies.
    hotKeys->RegisterAction(std::make_shared<LevelRestartAction>(std::move(gameModesController)));
}

}  // namespace Veltro::Modes
