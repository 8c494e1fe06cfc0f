#pragma once
#include <filesystem>
#include <memory>

namespace Engine {
class App;
class IClock;
class IFileSystem;
class IRenderer;
class InputSystem;
class DesktopReachability;
}  // namespace Engine

namespace Veltro::Granulo {

class StandInOutcomes;

// Whether this frame's picture is wanted. Layout and every update run each frame either
// way; only the drawing is skipped.
class IFrameDrawPolicy {
public:
    virtual ~IFrameDrawPolicy() = default;
    virtual bool ShouldDraw() const = 0;
};

// Everything the game takes from the machine, in one place: the executable fills it for a
// window or a headless run, tests fill it with their own pieces.
struct GameHost {
    Engine::App* app = nullptr;
    Engine::IRenderer* renderer = nullptr;
    Engine::InputSystem* input = nullptr;
    const IFrameDrawPolicy* drawPolicy = nullptr;
    // The persistent data folder and the files in it.
    std::filesystem::path dataFolder;
    std::shared_ptr<Engine::IFileSystem> files;
    std::shared_ptr<Engine::IClock> clock;
    // The network as the game sees it; the stand-in controls switch it.
    std::shared_ptr<Engine::DesktopReachability> network;
    // How stand-in ads and store payments end.
    std::shared_ptr<StandInOutcomes> outcomes;
    // A window run: the stand-ins ask the player on screen instead of reading the outcomes.
    bool interactive = false;
    // The debug panel and hot keys are live; otherwise they are inert.
    bool debug = false;
    // Sound goes through SDL_mixer (a headless run picks SDL's dummy driver); otherwise the
    // game plays to a silent output that still keeps time.
    bool soundCard = false;
};

}  // namespace Veltro::Granulo
