/*
 * Turns the arguments and a few environment variables into checked options, or into an exit code
 * with a message. ParseCommandLine binds local strings to a CLI11 parser, parses, then checks the
 * values one after another and returns Fail's result at the first fault. Defaults are filled in
 * before the options are bound, and the assets folder is checked before the profile folder below
 * it. The outcomes and script files are loaded last, so a fault in a plain value is reported
 * before either is opened.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/core/Printable.h"
#include "platform/engine/Assets.h"

namespace Veltro::Granulo::Cli {
namespace {

constexpr int BadArguments = 2;

// A relative XDG_DATA_HOME is passed over, just like an unset or empty one, and HOME is tried
// next. With neither, the folder is relative and so depends on the directory the program is
// started in.
std::string DefaultDataDir(const Environment& environment) {
    const auto xdg = environment("XDG_DATA_HOME");
    if (xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute()) return *xdg + "/granulo";
    const auto home = environment("HOME");
    if (home && !home->empty()) return *home + "/.local/share/granulo";
    return ".granulo";
}

// Decimal digits only (no sign, prefix or space), from min to max.
std::optional<std::uint64_t> ParseDecimal(const std::string& text, std::uint64_t min, std::uint64_t max) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::uint64_t value = 0;
    // Digits that overflow 64 bits come back as an error here, so they are refused like a value
    // above max. Leading zeros are accepted: "007" gives 7.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

// The empty options mark the result as a refusal; Exit later prints the message to stderr because
// the code is not 0.
ParsedCommandLine Fail(std::string message) { return {std::nullopt, BadArguments, std::move(message)}; }

// "2026-01-31T12:00:00Z" (the Z may be left out), as UTC.
std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                                 &second, &tail);
    // sscanf gives 6 when the text ends after the seconds and 7 when one more character follows,
    // which must be Z. The full form with Z is 20 characters, so "2026-01-31T12:00:00Zx" also
    // reads as 7 but is refused by its length.
    if (read < 6 || (read == 7 && tail != 'Z') || text.size() > 20) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // date.ok() knows the length of each month, so 2026-02-30 is refused here although all its
    // fields were read. A leap second written as 60 is refused too.
    if (!date.ok() || year < 1970 || year > 9999 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second};
}

// A profile name picks a folder under assets/Remote: letters, digits, '-' and '_' only, so it
// can not reach outside that folder.
bool IsProfileName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        // The ranges are spelled out so the answer does not depend on the locale, as std::isalnum
        // would. A dot or a slash fails, and with it "..".
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string WholeNumberError(const char* option, std::uint64_t min, std::uint64_t max, const std::string& given) {
    return std::string(option) + " expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", not '" + Engine::Printable(given, 24) + "'";
}

}  // namespace

// Keeps an unset variable apart from one set to an empty text: only the first gives nothing.
// Callers that want to treat both alike, such as DefaultDataDir, test for empty themselves.
std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Does not end the process; the caller has to return the code.
int ParsedCommandLine::Exit() const {
    if (exitCode == 0) {
        std::cout << message;
    } else {
        std::cerr << "granulo: " << message << "\n";
    }
    return exitCode;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const Environment& environment) {
    CLI::App cli{"Granulo, a falling-sand block puzzle"};
    Options options;
    // Both defaults must be set before the add_option calls below, since capture_default_str
    // copies the current value into the help text. An option that is not given leaves its default
    // untouched.
    options.dataDir = DefaultDataDir(environment);
    options.assets = environment("GRANULO_ASSETS").value_or(Engine::Assets::Root());
    // Numbers are taken as text and read here: decimal only, with a short range message.
    std::string frames, seed;
    cli.add_flag("--headless", options.headless, "No window; simulated clock");
    cli.add_option("--frames", frames, "Stop after N frames (1 to " + std::to_string(MaxFrames) + ")")->type_name("N");
    cli.add_option("--seed", seed, "Seed every random source (0 to 4294967295)")->type_name("S");
    cli.add_option("--data-dir", options.dataDir, "Persistent data folder")->type_name("DIR")->capture_default_str();
    cli.add_option("--script", options.script, "Timed pointer and key events")->type_name("FILE");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame as PNG")->type_name("FILE.png");
    cli.add_option("--dump-state", options.dumpState, "Write the observable state as JSON")->type_name("FILE.json");
    cli.add_option("--assets", options.assets, "Assets folder (also GRANULO_ASSETS)")->type_name("DIR")->capture_default_str();
    // The parser keeps references to these locals and writes to them during parse, so they have to
    // live until then.
    std::string network = "online", outcomes, now;
    cli.add_option("--network", network, "The stand-in network at start; F9 switches it in play")
        ->type_name("online|offline")
        ->capture_default_str();
    cli.add_option("--outcomes", outcomes, "How stand-in ads and payments end in a headless run (JSON lists)")
        ->type_name("FILE.json");
    cli.add_option("--remote-profile", options.remoteProfile, "Remote values from assets/Remote/<NAME>/")
        ->type_name("NAME");
    cli.add_flag("--debug", options.debug, "The debug tools: the panel (corner button or Ctrl+Alt+D) and hot keys");
    cli.add_option("--now", now, "Headless: the UTC time the run starts at")->type_name("2026-01-31T12:00:00Z");
    // A switch: "--debug=..." is refused with a plain message rather than the parser's.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        // 8 is the length of "--debug=", so the message quotes just what follows the equals sign.
        if (argument.starts_with("--debug="))
            return Fail("--debug takes no value, not '" + Engine::Printable(std::string(argument.substr(8)), 24) + "'");
    }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, cli.help()};
    } catch (const CLI::ParseError& e) {
        return Fail(Engine::Printable(e.what(), 160) + " (see --help)");
    }

    // count tells whether the option was given at all. Left out, frames stays 0 and the run has no
    // frame limit; typing 0 is refused, because the range starts at 1.
    if (cli.count("--frames") > 0) {
        const auto value = ParseDecimal(frames, 1, MaxFrames);
        if (!value) return Fail(WholeNumberError("--frames", 1, MaxFrames, frames));
        options.frames = static_cast<std::int64_t>(*value);
    }
    if (cli.count("--seed") > 0) {
        const auto value = ParseDecimal(seed, 0, UINT32_MAX);
        if (!value) return Fail(WholeNumberError("--seed", 0, UINT32_MAX, seed));
        // The range check above keeps the value within 32 bits, so the cast loses nothing.
        options.seed = static_cast<std::uint32_t>(*value);
    }
    // The entries refer to the strings the parser has filled, so the table must be built after
    // parse. Only options that were given are tested: an empty script or screenshot otherwise
    // simply means none, and without this test an empty value typed by the user would be silently
    // ignored.
    const struct {
        const char* option;
        const std::string& value;
    } paths[] = {{"--data-dir", options.dataDir},       {"--script", options.script}, {"--screenshot", options.screenshot},
                 {"--dump-state", options.dumpState}, {"--assets", options.assets}, {"--outcomes", outcomes}};
    for (const auto& p : paths) {
        if (cli.count(p.option) > 0 && p.value.empty()) return Fail(std::string(p.option) + " needs a path");
    }
    std::error_code error;
    // Tests the folder whichever way it was chosen: option, environment or built-in default. The
    // overload with an error code returns false on a failed lookup instead of throwing, so that
    // case ends in the same message.
    if (!std::filesystem::is_directory(options.assets, error)) {
        return Fail("the assets folder '" + Engine::Printable(options.assets, 200) + "' does not exist");
    }
    if (network != "online" && network != "offline")
        return Fail("--network expects online or offline, not '" + Engine::Printable(network, 24) + "'");
    options.online = network == "online";
    if (cli.count("--remote-profile") > 0) {
        // The name is checked before it is joined to a path, and the later message can print it as
        // it is because it then holds plain characters only.
        if (!IsProfileName(options.remoteProfile))
            return Fail("--remote-profile expects a folder name of letters, digits, '-' and '_', not '" +
                        Engine::Printable(options.remoteProfile, 64) + "'");
        const auto folder = std::filesystem::path(options.assets) / "Remote" / options.remoteProfile;
        if (!std::filesystem::is_directory(folder, error))
            return Fail("no remote profile '" + options.remoteProfile + "' in " + Engine::Printable(options.assets, 200) +
                        "/Remote");
    }
    if (cli.count("--now") > 0) {
        options.now = ParseUtc(now);
        if (!options.now) return Fail("--now expects a UTC time like 2026-01-31T12:00:00Z, not '" + Engine::Printable(now, 32) + "'");
    }
    // An empty string here means the option was not given, since a given empty path has already
    // been refused.
    if (!outcomes.empty()) {
        try {
            options.outcomes = StandInOutcomes::Load(outcomes);
        } catch (const std::exception& e) {
            return Fail(Engine::Printable(e.what(), 300));
        }
    }
    if (!options.script.empty()) {
        try {
            // Loaded during parsing, so a bad script ends the start with code 2 and its message
            // before any options are handed out.
            options.inputScript = Engine::InputScript::Load(options.script);
        } catch (const Engine::InputScriptError& e) {
            return Fail(e.what());
        }
    }
    return {std::move(options), 0, {}};
}

}  // namespace Veltro::Granulo::Cli
