/*
 * Declares the keyboard actions that end or restart the current mode's level, and the object that
 * registers them. The base class holds the modes controller and builds the callback, while each
 * subclass supplies a key, a name for the log and the signal to fire. A new hot key therefore
 * needs one more subclass and one more registration in the initializer's constructor.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/debug_panel/HotKeys.h"
#include "game/flow/modes/GameModesController.h"

namespace Veltro::Modes {

// Ctrl + Alt + a key: fires a level signal on the current mode's bus.
class LevelHotKeyAction : public Orvane::DebugPanel::KeyboardAction {
public:
    explicit LevelHotKeyAction(std::shared_ptr<GameModesController> gameModesController)
        : gameModesController_(std::move(gameModesController)) {}
    // Returns a callback that uses this object when it runs, so keep the action alive as long as
    // the callback can be called.
    std::function<void()> Action() const override;

protected:
    // Used only in the log message; it has no effect on which signal is sent.
    virtual std::string ActionName() const = 0;
    // Called on each press with the bus of the mode that is current at that moment, so overrides
    // should not keep the reference.
    virtual void Fire(Engine::SignalBus& bus) const = 0;

private:
    std::shared_ptr<GameModesController> gameModesController_;
};

class LevelFailAction final : public LevelHotKeyAction {
public:
    using LevelHotKeyAction::LevelHotKeyAction;
    std::string Key() const override { return "F"; }

protected:
    std::string ActionName() const override { return "LevelFailAction"; }
    void Fire(Engine::SignalBus& bus) const override;
};

class LevelCompleteAction final : public LevelHotKeyAction {
public:
    using LevelHotKeyAction::LevelHotKeyAction;
    std::string Key() const override { return "C"; }

protected:
    std::string ActionName() const override { return "LevelCompleteAction"; }
    void Fire(Engine::SignalBus& bus) const override;
};

class LevelRestartAction final : public LevelHotKeyAction {
public:
    using LevelHotKeyAction::LevelHotKeyAction;
    std::string Key() const override { return "R"; }

protected:
    std::string ActionName() const override { return "LevelRestartAction"; }
    void Fire(Engine::SignalBus& bus) const override;
};

// Registers fail, complete and restart with the hot keys when it is made (eagerly).
class LevelBasedHotkeysInitializer {
public:
    using Inject = Engine::Di::Deps<Orvane::DebugPanel::IHotKeyDebug, GameModesController>;
    // All the work happens here: the object stores nothing, and the controller lives on in the
    // three actions.
    LevelBasedHotkeysInitializer(std::shared_ptr<Orvane::DebugPanel::IHotKeyDebug> hotKeys,
                                 std::shared_ptr<GameModesController> gameModesController);
};

}  // namespace Veltro::Modes
