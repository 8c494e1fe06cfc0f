/*
 * Drives the logger through its static interface, so console and file settings are shared by the
 * whole process and have to be put back. Messages reach a listener with tags intact while its
 * subscription object lives. Opening a log file moves the previous content to a second file ending
 * in .1.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

TEST(Log, StripsKnownTagsOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The last three rows must pass through unchanged: a bare angle bracket, an unrecognised name
    // and a tag that never closes are all plain text.
    const Case cases[] = {
        {"<color=green>Active modules: </color>", "Active modules: "},
        {"Application paused <color=blue>True</color>", "Application paused True"},
        {"<b>bold</b> <i>it</i> <size=50%>s</size>", "bold it s"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"unterminated <color=red", "unterminated <color=red"},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::Log::StripTags(c.in), c.out) << c.in;
}

TEST(Log, ListenersSeeTagsAndLevels) {
    std::vector<std::pair<Engine::LogLevel, std::string>> seen;
    {
        // The lambda writes to seen by reference, so seen is declared outside the block and
        // outlives the subscription.
        auto sub = Engine::Log::Listen(
            [&](Engine::LogLevel l, std::string_view t) { seen.emplace_back(l, std::string(t)); });
        Engine::Log::Warning("<color=red>careful</color>");
        Engine::Log::Error("bad");
    }
    Engine::Log::Message("after the subscription ended");
    // An assertion that stops the test, since the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, Engine::LogLevel::Warning);
    EXPECT_EQ(seen[0].second, "<color=red>careful</color>");
    EXPECT_EQ(seen[1].first, Engine::LogLevel::Error);
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Log, ALogFileKeepsThePreviousRunsFile) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("granulo-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "granulo.log";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // logger opens the file.
    std::ofstream(file) << "the run that crashed\n";
    const char* previousRun = "the run that crashed";
    for (const char* run : {"second run", "third run"}) {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Log::SetLogFile(file.string());
        // On the first pass the .1 file holds the crashed run; on the second it holds "second
        // run".
        EXPECT_NE(Contents(folder / "granulo.log.1").find(previousRun), std::string::npos) << run;
        Engine::Log::Message(run);
        Engine::Log::SetLogFile({});
        Engine::Log::SetConsoleEnabled(true);
        previousRun = run;
    }
    EXPECT_NE(Contents(file).find("third run"), std::string::npos);
    EXPECT_EQ(Contents(file).find("second run"), std::string::npos) << "each run starts a fresh file";
    std::filesystem::remove_all(folder);
}

}  // namespace
