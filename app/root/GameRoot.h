#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/root/GameHost.h"

namespace Engine::Di {
class Container;
}

namespace Veltro::Granulo {

// The composition root: builds the whole game on the host's pieces. It binds the host's
// services into the project container, installs the game's modules, runs the container's
// kernel on the player loop, registers the scenes and templates, and starts the game from
// the "Entry" scene. Destroying it tears the game down (scenes first, then the containers).
class GameRoot {
public:
    struct Options {
        // A resource folder of remote values (e.g. "Remote/NoCoins"); the authored profile when empty.
        std::string remoteProfile;
    };

    GameRoot(GameHost host, Options options);
    ~GameRoot();
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;

    // Loads "Entry": the splash shows and the start-up runs on the following frames.
    void Start();

    Engine::Di::Container& Project();

    // Draws the frame when the host's policy asks (the host presents it).
    void Draw();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Veltro::Granulo
