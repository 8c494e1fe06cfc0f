#pragma once
#include <memory>
#include <string>

#include "game/flow/core/GameModeType.h"
#include "game/flow/levels/Level.h"
#include "game/flow/modes/ModeCommands.h"
#include "platform/tasks/Task.h"

namespace Engine {
class SignalBus;
}
namespace Orvane::Ui {
class WindowCreator;
}

namespace Veltro::Modes {

// One play mode: its bus, level state and windows, and its scene named after the mode.
class GameMode {
public:
    GameMode(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<IModeSceneLoader> sceneLoader,
             std::shared_ptr<IExitModeCommand> exitModeCommand, std::shared_ptr<IEnterModeCommand> enterModeCommand,
             std::shared_ptr<LevelBased::ILevelProvider> levelProvider,
             std::shared_ptr<LevelBased::ILevelSwitcher> levelSwitcher,
             std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator);
    virtual ~GameMode() = default;

    virtual GameModeType Type() const = 0;
    // The enter step, then the mode scene loaded and made active.
    virtual Engine::Task<void> Enter();
    // The exit step, then the mode scene unloaded.
    virtual Engine::Task<void> Exit();

    std::string ModeName() const { return ToString(Type()); }
    const std::shared_ptr<Engine::SignalBus>& SignalBus() const { return signalBus_; }
    LevelBased::ILevelProvider& LevelProvider() const { return *levelProvider_; }
    LevelBased::ILevelSwitcher& LevelSwitcher() const { return *levelSwitcher_; }
    const std::shared_ptr<Orvane::Ui::WindowCreator>& WindowCreator() const { return windowCreator_; }

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IModeSceneLoader> sceneLoader_;
    std::shared_ptr<IExitModeCommand> exitModeCommand_;
    std::shared_ptr<IEnterModeCommand> enterModeCommand_;
    std::shared_ptr<LevelBased::ILevelProvider> levelProvider_;
    std::shared_ptr<LevelBased::ILevelSwitcher> levelSwitcher_;
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
};

}  // namespace Veltro::Modes
