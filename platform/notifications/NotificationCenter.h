#pragma once
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace Engine {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

// A channel notifications are posted on; options left out are at their zero values.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::None;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
};

// What the device shows when a notification fires.
struct PlatformNotification {
    std::string Title;
    std::string Text;
    std::chrono::system_clock::time_point FireTime;
    std::string Group;
    std::string SmallIcon;
    std::string LargeIcon;
};

// A scheduled notification as the centre holds it.
struct ScheduledNotification {
    int Id = 0;
    std::string ChannelId;
    PlatformNotification Notification;
};

// The device's local notification centre.
class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;
    virtual void Initialize() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules under an explicit id; an id already scheduled is replaced.
    virtual void SendNotification(const PlatformNotification& notification, int id, const std::string& channelId) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void CancelAllNotifications() = 0;
    // The id of the notification whose tap opened the app; -1 when none.
    virtual int LastIntentNotificationId() const = 0;
};

// The desktop's centre: keeps channels and scheduled notifications in memory and shows nothing.
class LocalNotificationCenter final : public INotificationCenter {
public:
    void Initialize() override { initialized_ = true; }
    void RegisterChannel(const NotificationChannel& channel) override;
    void SendNotification(const PlatformNotification& notification, int id, const std::string& channelId) override;
    void CancelNotification(int id) override { scheduled_.erase(id); }
    void CancelAllNotifications() override { scheduled_.clear(); }
    int LastIntentNotificationId() const override { return openingId_; }

    bool IsInitialized() const { return initialized_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // By id.
    const std::map<int, ScheduledNotification>& Scheduled() const { return scheduled_; }
    // As if the app was opened by tapping the notification with this id (-1: none).
    void SetOpeningNotificationId(int id) { openingId_ = id; }

private:
    bool initialized_ = false;
    std::vector<NotificationChannel> channels_;
    std::map<int, ScheduledNotification> scheduled_;
    int openingId_ = -1;
};

}  // namespace Engine
