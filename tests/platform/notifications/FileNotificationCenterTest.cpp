/*
 * Follows the JSON file that a FileNotificationCenter keeps up to date, using an in-memory file
 * system so nothing touches the disk. The file is read back after scheduling, replacing and
 * cancelling, because it has to reflect the pending list at each of those points.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/notifications/FileNotificationCenter.h"
#include "platform/storage/MemoryFileSystem.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Midnight UTC on 2 March 2026 plus twelve hours; a fixed moment makes the expected time text
// exact.
const auto Noon = std::chrono::system_clock::time_point(std::chrono::sys_days{std::chrono::year{2026} / 3 / 2}) + 12h;

PlatformNotification At(std::chrono::system_clock::time_point time, const char* title) {
    return {title, "text", time, "DefaultGroup", "small", "large"};
}

// Parses the file afresh on each call, so a test sees what was stored and not a cached copy.
// Malformed JSON throws and fails the test.
nlohmann::json Listed(const MemoryFileSystem& files, const std::filesystem::path& path) {
    const auto bytes = files.ReadAllBytes(path);
    return nlohmann::json::parse(std::string(bytes.begin(), bytes.end()));
}

TEST(FileNotificationCenter, ListsWhatIsScheduledSoonestFirstAfterEveryChange) {
    auto files = std::make_shared<MemoryFileSystem>();
    const std::filesystem::path path = "data/notifications.json";
    FileNotificationCenter centre(files, path);
    centre.Initialize();
    // Initialize alone already writes a file, with an empty list.
    EXPECT_TRUE(Listed(*files, path)["pending"].empty());

    // The later one is scheduled first, so the order found below can only come from sorting by
    // time.
    centre.SendNotification(At(Noon + 72h, "later"), 4, "Channel");
    centre.SendNotification(At(Noon + 24h, "sooner"), 5, "Channel");
    auto listed = Listed(*files, path)["pending"];
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["id"], 5);
    EXPECT_EQ(listed[0]["fireTime"], "2026-03-03T12:00:00Z");
    EXPECT_EQ(listed[0]["channel"], "Channel");
    EXPECT_EQ(listed[1]["title"], "later");

    // Sending under id 4 again replaces the entry, so once 5 is cancelled a single one is left.
    centre.SendNotification(At(Noon + 1h, "replaced"), 4, "Channel");  // the same id again
    centre.CancelNotification(5);
    listed = Listed(*files, path)["pending"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["title"], "replaced");

    centre.CancelAllNotifications();
    EXPECT_TRUE(Listed(*files, path)["pending"].empty());
    // No temporary file may remain beside the real one after the writes.
    EXPECT_FALSE(files->Exists("data/notifications.json.tmp"));
}

}  // namespace
}  // namespace Engine
