/*
 * Mirrors the scheduled notifications of an in-memory centre to a JSON file. Each operation that
 * touches the schedule goes to centre_ first and then calls Write, which rewrites the whole list
 * from centre_. The file is output only: nothing here reads it back, so centre_ remains the source
 * of truth.
 */
#include "platform/notifications/FileNotificationCenter.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

namespace Engine {

FileNotificationCenter::FileNotificationCenter(std::shared_ptr<IFileSystem> files, std::filesystem::path file)
    : files_(std::move(files)), file_(std::move(file)) {}

std::string FileNotificationCenter::FormatUtc(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    // gmtime_r fills the caller's struct, so calls from several threads do not share a buffer.
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

void FileNotificationCenter::Initialize() {
    centre_.Initialize();
    // Replaces whatever list an earlier run left in the file with the one held now.
    Write();
}

void FileNotificationCenter::SendNotification(const PlatformNotification& notification, int id,
                                              const std::string& channelId) {
    centre_.SendNotification(notification, id, channelId);
    Write();
}

void FileNotificationCenter::CancelNotification(int id) {
    centre_.CancelNotification(id);
    Write();
}

void FileNotificationCenter::CancelAllNotifications() {
    centre_.CancelAllNotifications();
    Write();
}

void FileNotificationCenter::Write() const {
    std::vector<const ScheduledNotification*> scheduled;
    // The pointers refer to entries inside the centre's map, which stays unchanged while this
    // method runs.
    for (const auto& [id, entry] : centre_.Scheduled()) scheduled.push_back(&entry);
    // The map yields ids in ascending order and the sort is stable, so equal fire times stay
    // ordered by id: 3 comes before 7.
    std::stable_sort(scheduled.begin(), scheduled.end(), [](const auto* a, const auto* b) {
        return a->Notification.FireTime < b->Notification.FireTime;
    });
    nlohmann::ordered_json pending = nlohmann::ordered_json::array();
    for (const ScheduledNotification* entry : scheduled) {
        const PlatformNotification& n = entry->Notification;
        pending.push_back({{"id", entry->Id},
                           {"channel", entry->ChannelId},
                           {"title", n.Title},
                           {"text", n.Text},
                           {"fireTime", FormatUtc(n.FireTime)},
                           {"group", n.Group},
                           {"smallIcon", n.SmallIcon},
                           {"largeIcon", n.LargeIcon}});
    }
    // With nothing scheduled the file still holds an object, with an empty "pending" array.
    const std::string text = nlohmann::ordered_json{{"pending", pending}}.dump(2) + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // Written aside and moved in: a reader never sees half a list.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    // A failed write or move is logged and not passed on, so the change stays in effect in memory.
    // The next change writes the full list again, so nothing has to be remembered for a retry.
    try {
        files_->WriteAllBytes(temporary, bytes);
        files_->Move(temporary, file_);
    } catch (const std::exception& e) {
        Log::Error("Could not write " + file_.string() + ": " + e.what());
    }
}

}  // namespace Engine
