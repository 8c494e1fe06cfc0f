#pragma once
// Private to the render module.
#include <string>
#include <vector>

namespace Engine::Sdl {

// The shared libraries mapped into the process.
std::vector<std::string> LoadedLibraries();
// Keeps every library mapped since `before` (sorted) loaded until the process ends.
void KeepLoadedSince(const std::vector<std::string>& before);

}  // namespace Engine::Sdl
