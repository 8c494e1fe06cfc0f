/*
 * Checks that preferences survive being closed and reopened, and how the store behaves with
 * damaged files and failing saves. Most tests write through one FilePreferences, let it go, and
 * read the result through a second one on the same folder, so that values have to pass through
 * prefs.json. The fixture collects Error log lines, because a damaged file is reported there and
 * not by an exception. The last tests use MemoryFileSystem, where a chosen operation can be made
 * to fail.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/MemoryFileSystem.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using Engine::FilePreferences;
using Engine::FileSystem;
using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

class PreferencesTest : public ::testing::Test {
protected:
    // Console output is switched off for the test, since the damaged-file cases log errors on
    // purpose, and the destructor switches it on again. The listener keeps Error lines and drops
    // other levels.
    PreferencesTest() {
        Engine::Log::SetConsoleEnabled(false);
        subscription = Engine::Log::Listen([this](Engine::LogLevel level, std::string_view text) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~PreferencesTest() override { Engine::Log::SetConsoleEnabled(true); }

    Granulo::Testing::TempFolder dir;
    FileSystem fs;
    std::vector<std::string> errors;
    // Declared after errors and so destroyed before it: the listener appends to that vector.
    Engine::Log::Subscription subscription;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        FilePreferences prefs(fs, dir.path());
        EXPECT_FALSE(prefs.HasKey("local:shop_tab"));
        prefs.SetString("local:shop_tab", "Field");
        // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int
        // and the minus sign is applied after the literal is read.
        prefs.SetInt("count", -2147483647 - 1);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
        prefs.SetString("text", "caf\xC3\xA9");
        // JSON has no NaN, so this key is expected to be absent after the restart, without an
        // Error line being logged.
        prefs.SetFloat("nan", std::nanf(""));
        prefs.Save();
    }
    EXPECT_FALSE(fs.Exists(dir / "prefs.json.tmp"));
    FilePreferences prefs(fs, dir.path());
    EXPECT_EQ(prefs.GetString("local:shop_tab", "Sand"), "Field");
    EXPECT_EQ(prefs.GetInt("count"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetString("text"), "caf\xC3\xA9");
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_FALSE(prefs.HasKey("nan"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PreferencesTest, DefaultsForMissingKeysAndOtherKinds) {
    FilePreferences prefs(fs, dir.path());
    prefs.SetString("s", "12");
    prefs.SetInt("i", 3);
    prefs.SetFloat("f", 2.5f);
    // A getter does not convert between kinds: the string "12" is not parsed as an int, and the
    // int 3 is not widened to a float. Both give the caller's default.
    EXPECT_EQ(prefs.GetInt("s", 7), 7);
    EXPECT_EQ(prefs.GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("f", "d"), "d");
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_TRUE(prefs.HasKey("s"));
    prefs.SetInt("s", 4);  // a key changes kind when set again
    EXPECT_EQ(prefs.GetInt("s"), 4);
}

TEST_F(PreferencesTest, DeleteAllAndUnsavedChangesWrittenOnDestruction) {
    {
        FilePreferences prefs(fs, dir.path());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.Save();
        // From here on nothing is saved explicitly. The destructor at the end of the block must
        // write both the removal of a and b and the new c.
        prefs.DeleteAll();
        prefs.SetInt("c", 3);
    }
    FilePreferences prefs(fs, dir.path());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("c"), 3);
}

TEST_F(PreferencesTest, SaveCreatesTheDataFolder) {
    const auto folder = dir / "nested" / "granulo";
    {
        FilePreferences prefs(fs, folder);
        prefs.SetInt("a", 1);
        prefs.Save();
    }
    EXPECT_EQ(FilePreferences(fs, folder).GetInt("a"), 1);
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndReplacedByAnEmptyStore) {
    // The binary case passes its length, because building the string from the bare literal would
    // stop at the leading zero byte. 9999999999 is valid JSON but above the int limit of
    // 2147483647, and it condemns the whole file, not just that key.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"a\": 1,"},
        {"empty", ""},
        {"binary", std::string("\x00\xFF\x10", 3)},
        {"not an object", "[1, 2]"},
        {"unsupported value", "{\"a\": [1]}"},
        {"int out of range", "{\"a\": 9999999999}"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        errors.clear();
        // Removes the copy set aside by the case before, so that the check below sees this case's
        // bytes. In the first case there is none, which Delete accepts.
        fs.Delete(dir / "prefs.json.corrupt");
        fs.WriteAllBytes(dir / "prefs.json", B(content));
        {
            FilePreferences prefs(fs, dir.path());
            // An ASSERT, because errors[0] is read next and would be out of range on an empty
            // vector.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("prefs.json"), std::string::npos) << errors[0];
            EXPECT_FALSE(prefs.HasKey("a"));
            EXPECT_EQ(fs.ReadAllBytes(dir / "prefs.json.corrupt"), B(content));
            prefs.SetInt("fresh", 1);
            prefs.Save();
        }
        EXPECT_EQ(FilePreferences(fs, dir.path()).GetInt("fresh"), 1);
        // Still the one error from the damaged file: opening the newly saved one logged nothing.
        EXPECT_EQ(errors.size(), 1u);
    }
}

}  // namespace

namespace {

TEST(MemoryFileSystem, FailingMoveLeavesBothFiles) {
    Engine::MemoryFileSystem fs;
    const std::string oldText = "old", newText = "new";
    fs.WriteAllBytes("d/save.dat", Bytes(oldText.begin(), oldText.end()));
    fs.WriteAllBytes("d/save.dat.tmp", Bytes(newText.begin(), newText.end()));
    // A move is made to fail by naming its target, not its source.
    fs.FailOn(Engine::MemoryFileSystem::Operation::Move, "d/save.dat");
    EXPECT_THROW(fs.Move("d/save.dat.tmp", "d/save.dat"), Engine::FileError);
    EXPECT_EQ(fs.ReadAllBytes("d/save.dat"), Bytes(oldText.begin(), oldText.end()));
    EXPECT_TRUE(fs.Exists("d/save.dat.tmp"));
    fs.ClearFailures();
    // The "./" must be normalised away. Otherwise this would create a second entry beside
    // d/save.dat, and Files() would hold two.
    fs.Move("d/save.dat.tmp", "d/./save.dat");
    EXPECT_EQ(fs.ReadAllBytes("d/save.dat"), Bytes(newText.begin(), newText.end()));
    EXPECT_EQ(fs.Files().size(), 1u);
    EXPECT_NO_THROW(fs.Delete("d/missing"));
}

TEST(MemoryFileSystem, FailedPreferenceSavesKeepThePreviousFile) {
    Engine::MemoryFileSystem fs;
    // Held in an optional so that reset() can run the destructor at a chosen moment, while the
    // file system still exists and still fails.
    std::optional<Engine::FilePreferences> prefs(std::in_place, fs, "data");
    prefs->SetInt("a", 1);
    prefs->Save();
    prefs->SetInt("a", 2);
    fs.FailOn(Engine::MemoryFileSystem::Operation::Move, "data/prefs.json");
    EXPECT_THROW(prefs->Save(), Engine::FileError);
    // The failed save left the file at 1. The value 2 lives on in prefs as an unsaved change,
    // which is why the destructor tries to save again below.
    EXPECT_EQ(Engine::FilePreferences(fs, "data").GetInt("a"), 1);

    // A failure while saving on destruction is logged, not thrown.
    Engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> errors;
    auto subscription = Engine::Log::Listen([&](Engine::LogLevel, std::string_view text) { errors.emplace_back(text); });
    prefs.reset();
    Engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("prefs.json"), std::string::npos);
    fs.ClearFailures();
    EXPECT_EQ(Engine::FilePreferences(fs, "data").GetInt("a"), 1);
}

}  // namespace
