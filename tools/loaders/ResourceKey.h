#pragma once
#include <string>
#include <string_view>

namespace Veltro::Tools {

// A resource path taken from outside input must stay below the assets folder.
class ResourceKey {
public:
    // Relative, no ".." segment, no backslash or drive colon. An empty key is allowed.
    static bool IsSafe(std::string_view key);
    // Throws std::invalid_argument naming the key and what it is used for.
    static void Check(std::string_view key, std::string_view what);
};

}  // namespace Veltro::Tools
