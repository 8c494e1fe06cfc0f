#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

// Reads an environment variable; nullopt when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

std::optional<std::string> SystemEnvironment(const char* name);

// The persistent data folder: `explicitFolder` when given (--data-dir), else
// $XDG_DATA_HOME/granulo (an absolute path only), else $HOME/.local/share/granulo.
// Throws std::runtime_error when none can be found. Does not create the folder.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& explicitFolder,
                                        const EnvironmentLookup& environment = SystemEnvironment);

}  // namespace Engine
