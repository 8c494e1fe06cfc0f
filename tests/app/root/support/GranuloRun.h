#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Granulo::Testing {

// One headless run of the real granulo executable on a data folder of the test's own.
// A flow test writes a script of presses and pointer events, runs, and reads the dumped
// state (and the screenshot when asked for).
struct RunOptions {
    // 120 frames a second of simulated time.
    long frames = 600;
    std::string script;                  // the script's text; none when empty
    std::string outcomes;                // JSON of stand-in outcomes; none when empty
    std::string network = "online";
    std::string remoteProfile;
    std::string now = "2026-03-02T10:00:00Z";
    int seed = 1;
    bool screenshot = false;
    bool debug = false;  // --debug: the debug panel and hot keys
    std::vector<std::string> extraArguments;
};

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
    nlohmann::json state;
    std::filesystem::path screenshot;
    std::filesystem::path dataFolder;
};

// The temporary folder of this build's flow runs: two build trees on one machine never share it.
std::filesystem::path FlowsFolder();

class GranuloRun {
public:
    // A fresh, empty folder under the temporary folder, named after the test.
    explicit GranuloRun(const std::string& name);

    RunResult Run(const RunOptions& options) const;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path DataFolder() const { return folder_ / "data"; }

private:
    std::filesystem::path folder_;
    mutable int runs_ = 0;
};

// The open windows' types in order.
std::vector<std::string> WindowTypes(const nlohmann::json& state);
// Whether the window of that type is open and lists that pressable element.
bool CanPress(const nlohmann::json& state, const std::string& window, const std::string& element);

}  // namespace Granulo::Testing
