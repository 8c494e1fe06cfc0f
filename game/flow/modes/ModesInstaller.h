#pragma once
#include <functional>
#include <string>

#include "framework/core/Modules.h"
#include "platform/di/Container.h"

namespace Veltro::Modes {

// Creates the child container for installer I below parent: I is made inside the child
// (so it gets the child's injections) and installs there. The child's kernel and eager
// bindings run with the project's (children are initialised and resolved after their parent).
template <class I>
Engine::Di::Container& CreateSubContainer(Engine::Di::Container& parent, std::string name) {
    Engine::Di::Container& child = parent.CreateChild(std::move(name));
    child.Install<I>();
    return child;
}

// Exports a mode container's GameMode and ModeContextHolder into the project container.
void ExportMode(Engine::Di::Container& project, Engine::Di::Container& mode);

// "Game.Modes": the mode controller, SwitchedMode, the mode context holders, the mode
// order with its schedule, the mode scene loader, then the container tree of the modes
// (the shared parent and one child per mode), which the game's composition supplies.
class ModesInstaller final : public Orvane::Core::ModuleInstaller {
public:
    using ModeTree = std::function<void(Engine::Di::Container& project)>;
    explicit ModesInstaller(ModeTree modeTree = {}, std::string settingsFolder = "Settings");

    std::string Name() const override { return "Game.Modes"; }
    void InstallBindings(Engine::Di::Container& container) override;

private:
    ModeTree modeTree_;
    std::string settingsFolder_;
};

}  // namespace Veltro::Modes
