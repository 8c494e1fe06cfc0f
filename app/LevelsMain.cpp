// granulo-levels: generates, rescales and tidies the goal mode's level list.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/levels/LevelsCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // An unset variable becomes nothing while an empty one stays a value, so the tool can tell
    // them apart. The tool's result is the process exit code.
    auto environment = [](const char* name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name)) return std::string(value);
        return std::nullopt;
    };
    return Veltro::Granulo::Authoring::RunLevelsTool(args, std::cout, std::cerr, environment);
}
