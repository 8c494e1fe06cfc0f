/*
 * Judges a key by its text alone, without touching the file system, and turns a refusal into an
 * exception.
 */
#include "tools/loaders/ResourceKey.h"

#include <stdexcept>

namespace Veltro::Tools {

bool ResourceKey::IsSafe(std::string_view key) {
    if (!key.empty() && key.front() == '/') return false;
    if (key.find('\\') != std::string_view::npos || key.find(':') != std::string_view::npos) return false;
    if (key.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Whole segments are compared, so "a/../b" is refused but "a..b" passes. Using <= also covers
    // an empty key and an empty last segment.
    while (start <= key.size()) {
        std::size_t end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        if (key.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

void ResourceKey::Check(std::string_view key, std::string_view what) {
    if (!IsSafe(key))
        throw std::invalid_argument("Bad " + std::string(what) + " '" + std::string(key) +
                                    "': a resource key is a relative path without '..'");
}

}  // namespace Veltro::Tools
