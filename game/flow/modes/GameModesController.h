#pragma once
#include <memory>
#include <vector>

#include "game/flow/modes/GameMode.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Cancellation.h"

namespace Veltro::Modes {

// Project bus: every entry of a mode, from None at the first one.
struct SwitchedMode {
    GameModeType From = GameModeType::None;
    GameModeType To = GameModeType::None;
};

// Which mode is current, and entering and switching between them.
class GameModesController final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<Engine::Di::All<GameMode>, Engine::SignalBus>;
    GameModesController(std::vector<std::shared_ptr<GameMode>> gameModes, std::shared_ptr<Engine::SignalBus> signalBus);

    // Alpha is current, not entered.
    void Initialize() override;

    Engine::Task<void> FirstEnter(GameModeType type);
    // Fails with "Tried to open opened mode" for the current mode. The old mode's exit
    // runs alongside the new mode's entry.
    Engine::Task<void> ChangeModeTo(GameModeType type);

    const std::vector<std::shared_ptr<GameMode>>& GameModes() const { return gameModes_; }
    const std::shared_ptr<GameMode>& CurrentMode() const { return currentMode_; }
    GameModeType CurrentModeType() const { return currentMode_->Type(); }
    // The mode of that type; std::out_of_range when there is none.
    const std::shared_ptr<GameMode>& ModeOf(GameModeType type) const;

private:
    Engine::Task<void> EnterNewMode(GameModeType type);

    std::vector<std::shared_ptr<GameMode>> gameModes_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<GameMode> currentMode_;
    Engine::CancellationSource life_;
};

}  // namespace Veltro::Modes
