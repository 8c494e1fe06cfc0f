#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/app/root/support/ChildProcess.h"
#include "tests/app/root/support/GranuloRun.h"
#include "tests/app/root/support/SaveEditing.h"

namespace Granulo::Testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<fs::path> OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const fs::path candidate = fs::path(folder) / program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// The game in a real window on a virtual display: the splash, then home; a scripted press
// on Play starts a level; closing the window (the desktop's terminate signal, which the
// window turns into its quit event) ends the run cleanly with the save readable.
TEST(WindowSmoke, StartsPlaysAndClosesInARealWindow) {
    const auto xvfb = OnPath("xvfb-run");
    if (!xvfb) GTEST_SKIP() << "xvfb-run is not installed";
    GranuloRun game("WindowSmoke");
    const fs::path data = game.DataFolder();
    const fs::path script = game.Folder() / "script.txt";
    const fs::path dump = game.Folder() / "state.json";
    const fs::path pidFile = game.Folder() / "pid";
    // Sanitizer builds: the desktop bus library's own block is not the game's leak.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string before = lsan ? lsan : "";
    const std::string suppressions =
        "suppressions=" + std::string(GRANULO_SOURCE_DIR) + "/tests/app/root/data/window_run.lsan.supp";
    setenv("LSAN_OPTIONS", (before.empty() ? suppressions : before + ":" + suppressions).c_str(), 1);
    // Real seconds: room for a slow start on a busy machine.
    std::ofstream(script) << "12.0 press Play\n14.5 press Play\n";
    ChildProcess run({xvfb->string(), "-a", "-s", "-screen 0 1280x1440x24", "/bin/sh", "-c", "echo $$ > \"$0\"; SDL_VIDEODRIVER=x11 exec \"$@\"",
                      pidFile.string(), GRANULO_EXECUTABLE, "--data-dir", data.string(), "--script", script.string(),
                      "--dump-state", dump.string(), "--seed", "1"},
                     game.Folder() / "output.txt");
    if (lsan) setenv("LSAN_OPTIONS", before.c_str(), 1);
    else unsetenv("LSAN_OPTIONS");

    // The level has started once the analytics say so.
    const auto until = std::chrono::steady_clock::now() + 90s;
    while (std::chrono::steady_clock::now() < until && !run.Wait(0ms) &&
           ReadText(data / "analytics.log").find("started 1") == std::string::npos)
        std::this_thread::sleep_for(100ms);
    ASSERT_FALSE(run.Wait(0ms)) << "the game stopped early: " << ReadText(game.Folder() / "output.txt");
    ASSERT_THAT(ReadText(data / "analytics.log"), HasSubstr("started 1")) << ReadText(game.Folder() / "output.txt");
    std::this_thread::sleep_for(1s);

    const pid_t granulo = std::atoi(ReadText(pidFile).c_str());
    ASSERT_GT(granulo, 0);
    ASSERT_EQ(kill(granulo, SIGTERM), 0);
    const auto end = run.Wait(60s);
    ASSERT_TRUE(end.has_value()) << "the game did not stop on the close";
    EXPECT_EQ(end->exitCode, 0) << ReadText(game.Folder() / "output.txt");

    const auto state = nlohmann::json::parse(ReadText(dump), nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << "no state written at the close";
    EXPECT_THAT(state["sceneHistory"], Contains("Loader")) << "the splash";
    EXPECT_THAT(state["sceneHistory"], Contains("Game")) << "the windows' scene with home";
    EXPECT_THAT(WindowTypes(state), Contains("GameWindow"));
    EXPECT_EQ(state["game"]["mode"], "Alpha");
    // Home's Play was there to press at its time (a press of a name not shown ends the run
    // with exit code 2), then the goal's Play.
    EXPECT_THAT(ReadText(data / "granulo.log"), HasSubstr("Granulo stopped after"));

    EXPECT_NO_THROW(ReadSave(data));
    const RunResult next = game.Run({.frames = 700});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.state["save"]["loadedAtStart"], true);
    EXPECT_EQ(next.state["game"]["levels"], state["game"]["levels"]);
}

}  // namespace
}  // namespace Granulo::Testing
