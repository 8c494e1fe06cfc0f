/*
 * Runs the game executable through the shell and turns its exit status, output and dumped state
 * into a RunResult. The constructor empties a folder for the test; each Run writes its numbered
 * input files there, builds the command line, waits for the process and then reads the dump. Runs
 * of one object share the data folder, so a later run starts from what an earlier one left.
 * WindowTypes and CanPress query the dumped state.
 */
#include "tests/app/root/support/GranuloRun.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>

namespace Granulo::Testing {
namespace {

// Single quotes stop the shell from expanding anything. A quote inside the text closes the string,
// adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::filesystem::path FlowsFolder() {
    // The name comes from the executable's path, and the remainder keeps the number to ten digits
    // at most.
    const std::size_t build = std::hash<std::string>{}(GRANULO_EXECUTABLE);
    return std::filesystem::temp_directory_path() / ("granulo_flows_" + std::to_string(build % 1000000007));
}

GranuloRun::GranuloRun(const std::string& name) {
    folder_ = FlowsFolder() / name;
    // Two objects with the same name share this path, so making the second wipes the first one's
    // files.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "data");
}

RunResult GranuloRun::Run(const RunOptions& options) const {
    const int run = ++runs_;
    const std::string tag = "run" + std::to_string(run);
    RunResult result;
    result.dataFolder = DataFolder();
    const auto dump = folder_ / (tag + "_state.json");
    std::string command = std::string(GRANULO_EXECUTABLE) + " --headless --frames " + std::to_string(options.frames) +
                          " --seed " + std::to_string(options.seed) + " --data-dir " + Quote(DataFolder().string()) +
                          " --dump-state " + Quote(dump.string()) + " --network " + options.network;
    if (!options.now.empty()) command += " --now " + options.now;
    if (options.debug) command += " --debug";
    if (!options.script.empty()) {
        const auto script = folder_ / (tag + "_script.txt");
        WriteText(script, options.script);
        command += " --script " + Quote(script.string());
    }
    if (!options.outcomes.empty()) {
        const auto outcomes = folder_ / (tag + "_outcomes.json");
        WriteText(outcomes, options.outcomes);
        command += " --outcomes " + Quote(outcomes.string());
    }
    if (!options.remoteProfile.empty()) command += " --remote-profile " + Quote(options.remoteProfile);
    if (options.screenshot) {
        result.screenshot = folder_ / (tag + "_screen.png");
        command += " --screenshot " + Quote(result.screenshot.string());
    }
    for (const auto& argument : options.extraArguments) command += " " + Quote(argument);
    // popen hands back standard output only, so standard error is joined to it.
    command += " 2>&1";

    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start " + command);
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    // pclose waits for the process to end, so the dump is read only after the run is over.
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::ifstream in(dump); in) {
        std::stringstream text;
        text << in.rdbuf();
        // Parsing without exceptions gives a discarded value for broken JSON; with no dump file
        // the state stays null.
        result.state = nlohmann::json::parse(text.str(), nullptr, false);
    }
    return result;
}

std::vector<std::string> WindowTypes(const nlohmann::json& state) {
    std::vector<std::string> types;
    if (!state.contains("windows")) return types;
    for (const auto& window : state["windows"]) types.push_back(window.value("type", ""));
    return types;
}

bool CanPress(const nlohmann::json& state, const std::string& window, const std::string& element) {
    // A null or discarded state contains no key, so a run that left no usable dump answers false
    // here.
    if (!state.contains("windows")) return false;
    for (const auto& w : state["windows"]) {
        if (w.value("type", "") != window) continue;
        for (const auto& name : w["pressable"])
            if (name == element) return true;
    }
    return false;
}

}  // namespace Granulo::Testing
