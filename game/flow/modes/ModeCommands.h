#pragma once
#include <string>

#include "platform/tasks/Task.h"

namespace Veltro::Modes {

// The mode's own steps when it is entered and left (the level-area clean-up on exit).
class IEnterModeCommand {
public:
    virtual ~IEnterModeCommand() = default;
    virtual Engine::Task<void> Execute() = 0;
};

class IExitModeCommand {
public:
    virtual ~IExitModeCommand() = default;
    virtual Engine::Task<void> Execute() = 0;
};

// Loads a scene additively and makes it active; unloads it.
class IModeSceneLoader {
public:
    virtual ~IModeSceneLoader() = default;
    virtual Engine::Task<void> Load(std::string sceneName) = 0;
    virtual Engine::Task<void> Unload(std::string sceneName) = 0;
};

}  // namespace Veltro::Modes
