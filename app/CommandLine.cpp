#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/core/Printable.h"
#include "platform/engine/Assets.h"

namespace Veltro::Granulo::Cli {
namespace {

constexpr int BadArguments = 2;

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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

ParsedCommandLine Fail(std::string message) { return {std::nullopt, BadArguments, std::move(message)}; }

std::string WholeNumberError(const char* option, std::uint64_t min, std::uint64_t max, const std::string& given) {
    return std::string(option) + " expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", not '" + Engine::Printable(given, 24) + "'";
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, cli.help()};
    } catch (const CLI::ParseError& e) {
        return Fail(Engine::Printable(e.what(), 160) + " (see --help)");
    }

    if (cli.count("--frames") > 0) {
        const auto value = ParseDecimal(frames, 1, MaxFrames);
        if (!value) return Fail(WholeNumberError("--frames", 1, MaxFrames, frames));
        options.frames = static_cast<std::int64_t>(*value);
    }
    if (cli.count("--seed") > 0) {
        const auto value = ParseDecimal(seed, 0, UINT32_MAX);
        if (!value) return Fail(WholeNumberError("--seed", 0, UINT32_MAX, seed));
        options.seed = static_cast<std::uint32_t>(*value);
    }
    const struct {
        const char* option;
        const std::string& value;
    } paths[] = {{"--data-dir", options.dataDir},       {"--script", options.script}, {"--screenshot", options.screenshot},
                 {"--dump-state", options.dumpState}, {"--assets", options.assets}};
    for (const auto& p : paths) {
        if (cli.count(p.option) > 0 && p.value.empty()) return Fail(std::string(p.option) + " needs a path");
    }
    std::error_code error;
    if (!std::filesystem::is_directory(options.assets, error)) {
        return Fail("the assets folder '" + Engine::Printable(options.assets, 200) + "' does not exist");
    }
    if (!options.script.empty()) {
        try {
            options.inputScript = Engine::InputScript::Load(options.script);
        } catch (const Engine::InputScriptError& e) {
            return Fail(e.what());
        }
    }
    return {std::move(options), 0, {}};
}

}  // namespace Veltro::Granulo::Cli
