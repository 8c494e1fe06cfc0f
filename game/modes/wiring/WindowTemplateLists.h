#pragma once
#include <vector>

#include "framework/ui/WindowSettings.h"

namespace Veltro::Granulo {

// The fake ad window has a builder but no registered path of its own; this is the path its
// builder is expected under.
inline constexpr const char* FakeAdWindowPath = "Windows/FakeAdWindow";

// Every window template the game builds in code: class and resource path. The same list
// serves the project's and each mode's window creator.
std::vector<Orvane::Ui::WindowTemplate> GameWindowTemplates();

}  // namespace Veltro::Granulo
