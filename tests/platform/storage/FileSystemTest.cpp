/*
 * Checks whole-file reads, writes, moves, copies, appends and deletes in a temporary folder, and
 * then the choice of the data folder. Each fixture test gets its own folder and file system
 * object, and B turns text into bytes so that contents compare exactly. Failures are expected as
 * FileError carrying a path and an error code. The data folder test hands over its environment as
 * a lookup function built from a map.
 */
#include "platform/storage/FileSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/DataFolder.h"
#include "platform/storage/MemoryFileSystem.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using Engine::FileError;
using Engine::FileSystem;
using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

class FileSystemTest : public ::testing::Test {
protected:
    Granulo::Testing::TempFolder dir;
    FileSystem fs;
};

TEST_F(FileSystemTest, WritesReadsAndReplacesWholeFiles) {
    const auto file = Engine::IFileSystem::Combine(dir.path(), "save.dat");
    EXPECT_EQ(file, dir / "save.dat");
    EXPECT_FALSE(fs.Exists(file));
    fs.WriteAllBytes(file, B("a longer first content"));
    EXPECT_TRUE(fs.Exists(file));
    // Shorter than the content before it, so a write that failed to truncate would leave the old
    // tail behind and the next read would differ.
    fs.WriteAllBytes(file, B("short"));
    EXPECT_EQ(fs.ReadAllBytes(file), B("short"));
    fs.WriteAllBytes(file, {});
    EXPECT_TRUE(fs.ReadAllBytes(file).empty());

    Bytes big(200'000);
    // 7 shares no factor with 256, so the pattern runs through all 256 byte values, zero and line
    // endings included, before it repeats.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    fs.WriteAllBytes(file, big);
    EXPECT_EQ(fs.ReadAllBytes(file), big);
}

TEST_F(FileSystemTest, MoveReplacesTheTargetAndCopyKeepsTheSource) {
    fs.WriteAllBytes(dir / "save.dat.tmp", B("new"));
    fs.WriteAllBytes(dir / "save.dat", B("old"));
    fs.Move(dir / "save.dat.tmp", dir / "save.dat");
    EXPECT_FALSE(fs.Exists(dir / "save.dat.tmp"));
    EXPECT_EQ(fs.ReadAllBytes(dir / "save.dat"), B("new"));

    // The old target is longer than the three bytes copied over it, so leftovers of it would show
    // in the comparison.
    fs.WriteAllBytes(dir / "copy", B("to be replaced, longer"));
    fs.Copy(dir / "save.dat", dir / "copy");
    EXPECT_EQ(fs.ReadAllBytes(dir / "copy"), B("new"));
    EXPECT_EQ(fs.ReadAllBytes(dir / "save.dat"), B("new"));
}

TEST_F(FileSystemTest, AppendCreatesTheFileAndAddsAtTheEnd) {
    const auto file = dir / "analytics.log";
    fs.AppendAllBytes(file, B("one\n"));
    fs.AppendAllBytes(file, B("two\n"));
    EXPECT_EQ(fs.ReadAllBytes(file), B("one\ntwo\n"));
    // The whole-file default of other file systems gives the same.
    Engine::MemoryFileSystem memory;
    memory.AppendAllBytes("a", B("one\n"));
    memory.AppendAllBytes("a", B("two\n"));
    EXPECT_EQ(memory.ReadAllBytes("a"), B("one\ntwo\n"));
}

TEST_F(FileSystemTest, DeleteOfAMissingFileIsNoError) {
    EXPECT_NO_THROW(fs.Delete(dir / "save.dat.bak"));
    fs.WriteAllBytes(dir / "x", B("1"));
    fs.Delete(dir / "x");
    EXPECT_FALSE(fs.Exists(dir / "x"));
}

TEST_F(FileSystemTest, FailuresNameThePathAndTheReason) {
    const auto missing = dir / "missing.dat";
    // Runs the operation and checks the FileError it must throw: path, code, and a message holding
    // both the path and the reason's text. Returning normally is reported as a failure, and an
    // exception of another type leaves the lambda and fails the test.
    auto expectError = [&](auto&& operation, const std::filesystem::path& path, std::errc reason) {
        try {
            operation();
            ADD_FAILURE() << "no error for " << path;
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_EQ(e.code(), std::make_error_code(reason));
            const std::string what = e.what();
            EXPECT_NE(what.find(path.string()), std::string::npos) << what;
            EXPECT_NE(what.find(std::make_error_code(reason).message()), std::string::npos) << what;
        }
    };
    expectError([&] { fs.ReadAllBytes(missing); }, missing, std::errc::no_such_file_or_directory);
    // A failed move reports its target even when the source is what is missing, while the failed
    // copy below reports its source.
    expectError([&] { fs.Move(missing, dir / "to"); }, dir / "to", std::errc::no_such_file_or_directory);
    expectError([&] { fs.Copy(missing, dir / "to"); }, missing, std::errc::no_such_file_or_directory);
    expectError([&] { fs.WriteAllBytes(dir / "no" / "folder", B("x")); }, dir / "no" / "folder",
                std::errc::no_such_file_or_directory);
    expectError([&] { fs.ReadAllBytes(dir.path()); }, dir.path(), std::errc::is_a_directory);
    // Deleting a missing file is no error, but deleting a folder is.
    expectError([&] { fs.Delete(dir.path()); }, dir.path(), std::errc::is_a_directory);
}

TEST(DataFolder, ResolvesInOrderOfPrecedence) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> explicitFolder;
        Env env;
        std::filesystem::path expected;
    };
    // An absolute XDG_DATA_HOME gets "granulo" appended, while an explicit folder is used as it
    // is. An empty or relative XDG_DATA_HOME counts as unset and falls through to HOME, and an
    // empty explicit folder falls through to XDG_DATA_HOME.
    const std::vector<Case> cases = {
        {"explicit wins", "some/dir", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "some/dir"},
        {"XDG", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/granulo"},
        {"empty explicit", std::filesystem::path(), {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/granulo"},
        {"relative XDG ignored", std::nullopt, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/granulo"},
        {"empty XDG ignored", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/granulo"},
        {"HOME", std::nullopt, {{"HOME", "/home/u"}}, "/home/u/.local/share/granulo"},
    };
    for (const auto& c : cases) {
        // Keeps an unset variable (nullopt) apart from one set to an empty string, which the
        // "empty XDG ignored" case depends on.
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(Engine::ResolveDataFolder(c.explicitFolder, lookup), c.expected) << c.name;
    }
    // With no explicit folder and no variable set there is nothing to fall back on, so the call
    // throws.
    EXPECT_THROW(Engine::ResolveDataFolder(std::nullopt, [](const char*) { return std::optional<std::string>(); }),
                 std::runtime_error);
}

}  // namespace
