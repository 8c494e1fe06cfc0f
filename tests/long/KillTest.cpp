#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/root/support/ChildProcess.h"
#include "tests/app/root/support/FlowScripts.h"
#include "tests/app/root/support/GranuloRun.h"
#include "tests/app/root/support/SaveEditing.h"

namespace Granulo::Testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Endless levels one after the other: start, the countdown, blocks dropped until the field
// is full, home from the failure window. Each cycle writes the save a few times (the level
// started, the life taken, the level's end, the best score). Four blocks fill a column;
// twice as many swipes leave room for blocks that slide aside or clear, so the level is
// surely lost before Home is pressed on its failure window.
constexpr double CycleSeconds = 12.0;
std::string EndlessCycles(int cycles) {
    std::string script;
    for (int i = 0; i < cycles; ++i) {
        const double t = 3.0 + CycleSeconds * i;
        script += std::to_string(t) + " press Endless\n" + Swipes(t + 3.5, 8, 0.6) + std::to_string(t + 10.5) + " press Home\n";
    }
    return script;
}

// What the save holds that only goes forward.
struct Saved {
    int endlessLevel = 0;
    double bestScore = 0;
    double coinsEarned = 0;

    static Saved Of(const nlohmann::ordered_json& tree) {
        Saved s;
        if (tree.contains("LevelSaveBeta")) s.endlessLevel = tree["LevelSaveBeta"].value("Level", 0);
        for (const auto& record : tree)
            if (record.is_object() && record.contains("MaxScore"))
                s.bestScore = std::max(s.bestScore, record["MaxScore"].get<double>());
        if (tree.contains("WalletSave"))
            for (const auto& account : tree["WalletSave"].value("Accounts", nlohmann::ordered_json::array()))
                if (account.value("Currency", "") == "Coin") s.coinsEarned = account.value("Amount", 0.0) + account.value("Spent", 0.0);
        return s;
    }
    bool NotBefore(const Saved& old) const {
        return endlessLevel >= old.endlessLevel && bestScore >= old.bestScore && coinsEarned >= old.coinsEarned;
    }
};

// The headless game killed at random moments while it plays; each time the save on disk is
// the one from before or a newer whole one, and the next start reads it and plays on.
TEST(Kills, EveryKillLeavesTheOldOrTheNewSave) {
    const int kills = 50;
    GranuloRun game("Kills");
    const fs::path data = game.DataFolder();
    const fs::path save = data / "save.dat";
    const std::string profile = "FreeEndless";
    int hour = 0;
    auto now = [&] {
        // Three hours on at each start: the lives are full again.
        hour += 3;
        char text[32];
        std::snprintf(text, sizeof text, "2026-03-%02dT%02d:00:00Z", 2 + hour / 24, hour % 24);
        return std::string(text);
    };

    // A field of 40 x 64 cells, so that a few swiped blocks fill it.
    const fs::path assets = CopyAssets(game);
    std::ofstream(assets / "Settings/Granulo/FieldSettings.json", std::ios::trunc)
        << R"({"fieldParameters": {"heightY": 64, "widthX": 40}})";
    // The first endless level has its instructions; after it every start looks the same.
    const RunResult first = game.Run({.frames = 1450,
                                      .script = "3.0 press Endless\n4.0 press Play\n" + Swipes(7.5, 5, 0.7) + "11.5 press Home\n",
                                      .remoteProfile = profile,
                                      .now = now(),
                                      .extraArguments = {"--assets", assets.string()}});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(first.state["game"]["levels"]["Beta"], 2) << first.output;

    const int cycles = 4;
    const fs::path script = game.Folder() / "cycles.txt";
    WriteText(script, EndlessCycles(cycles));
    const long frames = static_cast<long>((3.0 + CycleSeconds * cycles + 1) * 120);
    auto arguments = [&](const std::string& start) {
        return std::vector<std::string>{GRANULO_EXECUTABLE, "--headless", "--frames", std::to_string(frames),
                                        "--seed", "3", "--data-dir", data.string(), "--script", script.string(),
                                        "--remote-profile", profile, "--now", start, "--assets", assets.string(),
                                        "--dump-state", (game.Folder() / "run.json").string()};
    };

    // One whole run unkilled: how long the cycles take here, and that the script holds.
    const auto began = std::chrono::steady_clock::now();
    {
        ChildProcess whole(arguments(now()), game.Folder() / "whole.txt");
        const auto end = whole.Wait(600s);
        ASSERT_TRUE(end && end->exitCode == 0) << ReadBytes(game.Folder() / "whole.txt");
    }
    const auto length = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    Saved last = Saved::Of(ReadSave(data));
    ASSERT_EQ(last.endlessLevel, 2 + cycles);

    std::mt19937 random(2026);
    std::uniform_int_distribution<long> moment(length.count() / 20, length.count() * 19 / 20);
    int killed = 0, keptOld = 0, tookNew = 0, endedFirst = 0;
    std::ostringstream report;
    for (int attempt = 0; killed < kills && attempt < kills * 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const std::string before = ReadBytes(save);
        const auto at = std::chrono::milliseconds(moment(random));
        bool wasKilled = false;
        {
            ChildProcess run(arguments(now()), game.Folder() / "killed.txt");
            if (auto end = run.Wait(at)) {
                // The script ran out before the moment came.
                ++endedFirst;
                EXPECT_EQ(end->exitCode, 0) << ReadBytes(game.Folder() / "killed.txt") << ReadBytes(game.Folder() / "run.json");
            } else {
                run.Signal(SIGKILL);
                const auto killedEnd = run.Wait(10s);
                ASSERT_TRUE(killedEnd.has_value()) << "a killed game still runs";
                // It may have ended on its own just before the signal.
                wasKilled = killedEnd->signal == SIGKILL;
                if (wasKilled) {
                    ++killed;
                } else {
                    ++endedFirst;
                    EXPECT_EQ(killedEnd->exitCode, 0) << ReadBytes(game.Folder() / "killed.txt");
                }
            }
        }
        ASSERT_TRUE(fs::exists(save)) << "the save is gone";
        EXPECT_FALSE(fs::exists(data / "save.dat.corrupt")) << "the save was set aside as damaged";
        const std::string after = ReadBytes(save);
        std::string found;
        Saved now_saved;
        if (after == before) {
            found = "old";
            ++keptOld;
            now_saved = last;
        } else {
            try {
                const auto tree = ReadSave(data);
                EXPECT_TRUE(tree.contains("header"));
                now_saved = Saved::Of(tree);
                found = "new";
                ++tookNew;
            } catch (const std::exception& e) {
                ADD_FAILURE() << "killed at " << at.count() << " ms: neither the old nor a new save: " << e.what();
                found = "neither";
            }
        }
        EXPECT_TRUE(now_saved.NotBefore(last)) << "killed at " << at.count() << " ms: the save went back";
        report << "  " << (wasKilled ? "killed at " : "ended before ") << at.count() << " ms: " << found << " save, endless level " << now_saved.endlessLevel << ", best "
               << now_saved.bestScore << "\n";

        // The next start reads it and plays on.
        const RunResult check = game.Run({.frames = 900, .script = "3.0 press Endless\n", .remoteProfile = profile, .now = now(),
                                          .extraArguments = {"--assets", assets.string()}});
        ASSERT_EQ(check.exitCode, 0) << check.output;
        EXPECT_EQ(check.state["save"]["loadedAtStart"], true) << check.output;
        EXPECT_EQ(check.state["game"]["levels"]["Beta"], now_saved.endlessLevel);
        EXPECT_EQ(check.state["level"]["playing"], true) << "a new endless level plays";
        last = Saved::Of(ReadSave(data));
        if (HasFailure()) break;
    }
    std::cout << "[kills] " << killed << " kills (" << keptOld << " old saves, " << tookNew << " new), " << endedFirst
              << " runs ended before their moment; a whole run " << length.count() << " ms\n"
              << report.str() << std::flush;
    EXPECT_EQ(killed, kills);
}

}  // namespace
}  // namespace Granulo::Testing
