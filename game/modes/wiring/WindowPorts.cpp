/*
 * Opens and closes a mode's level windows by type on its one window creator, and opens the home
 * window on the creator of whichever mode is passed in.
 */
#include "game/modes/wiring/WindowPorts.h"

#include <stdexcept>

#include "game/flow/modes/GameMode.h"
#include "game/flow/windows/HomeWindow.h"
#include "game/flow/windows/LevelButtons.h"
#include "game/flow/windows/LevelResultWindows.h"

namespace Veltro::Granulo {

void ModeLevelWindows::OpenLevelCompletingWindow() { windows_->CreateWindow<LevelCompletingWindow>(); }

void ModeLevelWindows::OpenLevelFailingWindow() { windows_->CreateWindow<LevelFailingWindow>(); }

void ModeLevelWindows::Open() { windows_->CreateWindow<GameWindow>(); }

bool ModeLevelWindows::TryClose() { return windows_->TryClose<GameWindow>(); }

void ModeHomeWindowOpener::OpenHomeWindow(Modes::GameMode& mode) {
    // This object holds no creator of its own, so the mode must already have one; otherwise it
    // throws instead of silently showing no home window.
    const auto& windows = mode.WindowCreator();
    if (!windows) throw std::logic_error("The mode has no window creator");
    windows->CreateWindow<HomeWindow>();
}

void BindModeWindows(Engine::Di::Container& container) {
    container.BindInterfacesTo<ModeLevelWindows>().AsSingle();
    container.BindInterfacesTo<ModeHomeWindowOpener>().AsSingle();
}

}  // namespace Veltro::Granulo
