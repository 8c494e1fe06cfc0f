#pragma once

namespace Engine {
class InputSystem;
class SpriteRegistry;
}  // namespace Engine

namespace Veltro::Granulo {

// Canvas sorting orders, lowest drawn first.
struct CanvasOrder {
    static constexpr int ModeBackground = -10;
    static constexpr int ModeField = 0;
    static constexpr int ModeTutorial = 5;
    static constexpr int Windows = 10;
    static constexpr int Splash = 100;
    static constexpr int ConnectionPopup = 200;
    static constexpr int StandIns = 300;
    static constexpr int Debug = 400;
};

// Registers the builders of "Entry" (the first splash, which loads "Loader"), "Loader" (the
// application root, the UI event system, the splash and the offline popup) and "Game" (the
// windows' canvas with its UI root, the scene checker, the publisher bridge and the debug
// panel's canvas).
void RegisterStartupScenes(Engine::SpriteRegistry& sprites, Engine::InputSystem& input);

}  // namespace Veltro::Granulo
