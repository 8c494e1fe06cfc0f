#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/root/StandIns.h"
#include "platform/input/InputScript.h"

namespace Veltro::Granulo::Cli {

// What the command line asks for, checked: numbers in range, paths not empty, the
// script read and parsed.
struct Options {
    bool headless = false;
    std::int64_t frames = 0;  // 0: until the window is closed
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string script;                              // as given; empty: none
    std::optional<Engine::InputScript> inputScript;  // its events
    std::string screenshot;
    std::string dumpState;
    std::string assets;
    bool online = true;                                     // --network online|offline
    std::optional<Veltro::Granulo::StandInOutcomes> outcomes;  // --outcomes, read
    std::string remoteProfile;                              // a folder name under assets/Remote
    std::optional<std::chrono::system_clock::time_point> now;  // --now, headless start time
    bool debug = false;                                        // --debug: the debug panel and hot keys
};

inline constexpr std::int64_t MaxFrames = 1'000'000'000;

// Either the options to run with, or how to end: the exit code (0 after --help, 2 for bad
// arguments or a bad script) and the text to print.
struct ParsedCommandLine {
    std::optional<Options> options;
    int exitCode = 0;
    std::string message;  // help text, or one line naming the fault

    // Prints the message (help on stdout, a fault on stderr after "granulo: ") and
    // returns the exit code.
    int Exit() const;
};

// The value of an environment variable, or nothing.
using Environment = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ProcessEnvironment(const char* name);

// Reads XDG_DATA_HOME and HOME for the default data folder and GRANULO_ASSETS for the
// default assets folder.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const Environment& environment = ProcessEnvironment);

}  // namespace Veltro::Granulo::Cli
