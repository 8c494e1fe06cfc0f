#pragma once

namespace Engine::Di {

class Container;

// A group of bindings. Install it with `container.Install<MyInstaller>()`, which
// creates the installer through the container (so it may declare dependencies
// itself) and calls InstallBindings; an installer may install others the same way.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace Engine::Di
