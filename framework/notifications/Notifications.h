#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/core/Modules.h"
#include "framework/saves/Saveable.h"
#include "platform/clock/Clock.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"

namespace Engine {
class INotificationCenter;
}
namespace Orvane::Utils {
class ICoroutineProvider;
}

namespace Orvane::Notifications {

using TimePoint = std::chrono::system_clock::time_point;
using TimeSpan = std::chrono::system_clock::duration;

// Parses the standard time-span text "[-][d.]hh:mm[:ss[.fffffff]]"; throws std::invalid_argument.
TimeSpan ParseTimeSpan(std::string_view text);

// One scheduled notification; saved.
struct Notification : Saves::SaveRecord<Notification> {
    int Id = 0;
    std::string Title;
    std::string Text;
    TimePoint ShowTime{};  // UTC
    std::string SmallIcon;
    std::string LargeIcon;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("Title", Title);
        v("Text", Text);
        v("ShowTime", ShowTime);
        v("SmallIcon", SmallIcon);
        v("LargeIcon", LargeIcon);
    }
};

struct NotificationsSave : Saves::SaveRecord<NotificationsSave> {
    std::vector<Notification> PendingNotifications;
    template <class V>
    void Visit(V& v) {
        v("PendingNotifications", PendingNotifications);
    }
};

// A daily window of local time of day that notifications are moved into.
struct TimeRule {
    std::string serializedStartTime;
    std::string serializedEndTime;
    TimeSpan StartTime{};
    TimeSpan EndTime{};

    TimeRule() = default;
    TimeRule(TimeSpan start, TimeSpan end) : StartTime(start), EndTime(end) {}

    // Reads StartTime and EndTime from their texts.
    void Parse();
    bool IsRuleCorrect() const { return EndTime > StartTime; }
    // A time before the window moves to its start, one after it to its end, on the same local day.
    TimePoint Adjust(TimePoint utcTime, std::chrono::seconds utcOffset) const;
    // Strictly inside the window.
    bool DoesSatisfyRule(TimePoint utcTime, std::chrono::seconds utcOffset) const;

    template <class V>
    void Visit(V& v) {
        v("serializedStartTime", serializedStartTime);
        v("serializedEndTime", serializedEndTime);
    }
};

class INotificationsProvider {
public:
    virtual ~INotificationsProvider() = default;
    virtual void SetUpNotification(const Notification& notification) = 0;
    virtual void CancelBy(int id) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual const std::vector<Notification>& PendingNotifications() const = 0;
    virtual const std::vector<Notification>& DeliveredNotifications() const = 0;
    virtual Engine::Event<const Notification&>& OnCanceledInForeground() = 0;
    virtual int GetLastNotificationIntentId() const = 0;
    virtual void RemoveOldNotifications() = 0;
};

// The saved list of pending notifications (save id "Notifications") and the guard that
// cancels those about to fire while the game runs.
class NotificationsProvider : public INotificationsProvider,
                              public Saves::SaveableComponent<NotificationsSave>,
                              public std::enable_shared_from_this<NotificationsProvider> {
public:
    static constexpr const char* Id = "Notifications";
    static constexpr double SecondsBetweenCheck = 10.0;

    using Contracts = std::tuple<INotificationsProvider>;
    using Inject = Engine::Di::Deps<Utils::ICoroutineProvider, Engine::IClock>;
    NotificationsProvider(std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider, std::shared_ptr<Engine::IClock> clock);
    ~NotificationsProvider() override;

    std::string SaveId() const override { return Id; }
    NotificationsSave Serialize() const override;
    // Drops the entries whose time has passed (listed as delivered) and starts the guard.
    void Deserialize(const NotificationsSave& record) override;

    void SetUpNotification(const Notification& notification) override;
    void CancelBy(int id) override;
    void CancelAllNotifications() override;
    const std::vector<Notification>& PendingNotifications() const override { return pending_; }
    const std::vector<Notification>& DeliveredNotifications() const override { return delivered_; }
    Engine::Event<const Notification&>& OnCanceledInForeground() override { return canceledInForeground_; }
    // The last pending entry's id; -1 when none.
    int GetLastNotificationIntentId() const override;
    void RemoveOldNotifications() override;
    // Cancels the entry when it fires within the next check interval.
    void TryCancel(const Notification& notification);

protected:
    TimePoint Now() const { return clock_->UtcNow(); }
    // The time of the next guard pass: what shows before it is cancelled now.
    TimePoint NextCheck() const;

private:
    void StartGuard();
    void GuardPass();

    std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<Engine::IClock> clock_;
    std::vector<Notification> pending_;
    std::vector<Notification> delivered_;
    Engine::Event<const Notification&> canceledInForeground_;
    bool guardStarted_ = false;
};

// The device provider: also sends to and cancels in the notification centre, on one channel.
class AndroidNotificationsProvider final : public NotificationsProvider, public Engine::Di::IInitializable {
public:
    static constexpr const char* NotificationChannelId = "NotificationChannel";
    static constexpr const char* NotificationGroup = "DefaultGroup";

    using Inject = Engine::Di::Deps<Utils::ICoroutineProvider, Engine::IClock, Engine::INotificationCenter>;
    AndroidNotificationsProvider(std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider,
                                 std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Engine::INotificationCenter> center);

    // Initialises the centre and registers the channel.
    void Initialize() override;
    void SetUpNotification(const Notification& notification) override;
    void CancelBy(int id) override;
    void CancelAllNotifications() override;
    // The id of the notification whose tap opened the app; -1 when none.
    int GetLastNotificationIntentId() const override;

private:
    std::shared_ptr<Engine::INotificationCenter> center_;
};

// Installs its provider unless one is bound already.
class NotificationInstaller : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override;

protected:
    virtual void InstallNotificationsProvider(Engine::Di::Container& container) = 0;
};

class AndroidNotificationsInstaller final : public NotificationInstaller {
public:
    std::string Name() const override { return "Orvane.Notifications.Android"; }

protected:
    // Also binds the desktop notification centre when none is bound.
    void InstallNotificationsProvider(Engine::Di::Container& container) override;
};

}  // namespace Orvane::Notifications
