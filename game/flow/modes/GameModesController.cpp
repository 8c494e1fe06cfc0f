/*
 * Keeps one mode current, enters modes and announces each finished entry as SwitchedMode on the
 * project bus. FirstEnter and ChangeModeTo both go through EnterNewMode, which replaces the
 * current mode before its entry completes.
 */
#include "game/flow/modes/GameModesController.h"

#include <stdexcept>

namespace Veltro::Modes {

GameModesController::GameModesController(std::vector<std::shared_ptr<GameMode>> gameModes,
                                         std::shared_ptr<Engine::SignalBus> signalBus)
    : gameModes_(std::move(gameModes)), signalBus_(std::move(signalBus)) {}

// Since Alpha becomes current here without being entered, ChangeModeTo(Alpha) would throw at this
// point; FirstEnter has no such check.
void GameModesController::Initialize() { currentMode_ = ModeOf(GameModeType::Alpha); }

const std::shared_ptr<GameMode>& GameModesController::ModeOf(GameModeType type) const {
    for (const auto& mode : gameModes_)
        if (mode->Type() == type) return mode;
    throw std::out_of_range("No game mode " + ToString(type));
}

Engine::Task<void> GameModesController::FirstEnter(GameModeType type) {
    // The token is a local in the coroutine frame, so it can be tested after the await before any
    // member is touched again.
    const Engine::CancellationToken token = life_.Token();
    co_await EnterNewMode(type);
    token.ThrowIfCancellationRequested();
    signalBus_->Fire(SwitchedMode{GameModeType::None, type});
}

Engine::Task<void> GameModesController::ChangeModeTo(GameModeType type) {
    if (currentMode_ && type == CurrentModeType()) throw std::logic_error("Tried to open opened mode");
    const Engine::CancellationToken token = life_.Token();
    std::shared_ptr<GameMode> previous = currentMode_;
    // Not awaited, so the exit may still be running when SwitchedMode fires. The local pointer
    // also supplies From once currentMode_ has been overwritten.
    if (previous) previous->Exit().Forget();
    co_await EnterNewMode(type);
    token.ThrowIfCancellationRequested();
    signalBus_->Fire(SwitchedMode{previous ? previous->Type() : GameModeType::None, CurrentModeType()});
}

Engine::Task<void> GameModesController::EnterNewMode(GameModeType type) {
    // ModeOf throws before the assignment, so an unknown type leaves currentMode_ unchanged.
    currentMode_ = ModeOf(type);
    return currentMode_->Enter();
}

}  // namespace Veltro::Modes
