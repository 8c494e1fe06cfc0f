/*
 * Picks the data folder from the explicit path, then the environment, which comes in as a function
 * so callers can supply their own variables.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace Engine {

std::optional<std::string> SystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& explicitFolder,
                                        const EnvironmentLookup& environment) {
    // An empty path counts as not given.
    if (explicitFolder && !explicitFolder->empty()) return *explicitFolder;
    // A relative value such as "data", or an empty one, is not absolute and falls through to HOME.
    if (const auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "granulo";
    }
    if (const auto home = environment("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / "granulo";
    }
    throw std::runtime_error("no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
}

}  // namespace Engine
