#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Text from outside (arguments, file names, file contents) made safe to echo in a one-line
// message: printable ASCII is kept, a backslash and every other byte become \\ and \xNN,
// and input past maxLength bytes is cut off with "...".
std::string Printable(std::string_view text, std::size_t maxLength = 64);

}  // namespace Engine
