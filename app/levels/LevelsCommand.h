#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Veltro::Granulo::Authoring {

// The value of an environment variable, or nothing.
using Environment = std::function<std::optional<std::string>(const char* name)>;

// Runs the level tool on its arguments (without the program name): the options, then one
// or more commands applied in order; the list is written once at the end when one of them
// changed it. Returns the exit code: 0 done, 2 bad arguments, 1 a list that can not be read,
// used or written (the old file stays then).
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const Environment& environment);

}  // namespace Veltro::Granulo::Authoring
