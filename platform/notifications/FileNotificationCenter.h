#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/notifications/NotificationCenter.h"

namespace Engine {

class IFileSystem;

// The desktop's centre with a list a player can read: it keeps the channels and scheduled
// notifications as the local centre does and, after every change, writes the scheduled
// ones to a JSON file (id, channel, title, text, UTC fire time, group, icons), fire time
// first. Nothing shows them.
class FileNotificationCenter final : public INotificationCenter {
public:
    static constexpr const char* FileName = "notifications.json";

    FileNotificationCenter(std::shared_ptr<IFileSystem> files, std::filesystem::path file);

    void Initialize() override;
    void RegisterChannel(const NotificationChannel& channel) override { centre_.RegisterChannel(channel); }
    void SendNotification(const PlatformNotification& notification, int id, const std::string& channelId) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    int LastIntentNotificationId() const override { return centre_.LastIntentNotificationId(); }

    const std::map<int, ScheduledNotification>& Scheduled() const { return centre_.Scheduled(); }
    const std::filesystem::path& FilePath() const { return file_; }

    // "2026-03-03T21:00:00Z".
    static std::string FormatUtc(std::chrono::system_clock::time_point time);

private:
    void Write() const;

    std::shared_ptr<IFileSystem> files_;
    std::filesystem::path file_;
    LocalNotificationCenter centre_;
};

}  // namespace Engine
