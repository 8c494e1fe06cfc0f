#pragma once

namespace Engine::Di {
class Container;
}

namespace Veltro::Modes {

// The mode colours and level hot keys in the project, and each mode's panel entries
// (its own tab) made in its container and listed in the project.
void BindModeDebugTools(Engine::Di::Container& project, Engine::Di::Container& alpha, Engine::Di::Container& beta,
                        Engine::Di::Container& gamma);

}  // namespace Veltro::Modes
