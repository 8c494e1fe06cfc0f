#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace Engine::Di {
class Container;
}

namespace Veltro::Granulo {

struct GameHost;

// Adds what a player sees to --dump-state: the mode and its level, the open windows with
// their pressable elements, balances, lives, the sound, music and vibration switches, the
// network and whether a save exists. Sections that need the running game are left out
// until it is there.
class GameStateDump {
public:
    GameStateDump(Engine::Di::Container& project, const GameHost& host);

private:
    std::vector<Engine::EventSubscription> sections_;
    // Every scene loaded in this run, in order ("Entry" is gone once "Loader" is in).
    std::vector<std::string> sceneHistory_;
    Engine::EventSubscription loads_;
};

}  // namespace Veltro::Granulo
