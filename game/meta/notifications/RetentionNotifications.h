/*
 * Holds the data and the commands for reminders that call the player back. The settings carry
 * intervals and text keys, the saved counter supplies the ids, and SetUpLocalNotificationsCommand
 * combines them into notifications. RetentionNotificationsOnLeave decides when that happens. The
 * settings must have their times parsed before the command runs, which Load takes care of.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/notifications/Notifications.h"
#include "framework/saves/SaveContext.h"
#include "framework/saves/Saveable.h"
#include "platform/clock/Clock.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/di/Kernel.h"

namespace Orvane::Utils {
class IApplicationEventsTracker;
}

namespace Veltro::Granulo {

// A text and the key it is looked up by; titles and texts are both lists of these.
struct StringValue {
    std::string key;
    std::string value;
    template <class V>
    void Visit(V& v) {
        v("key", key);
        v("value", value);
    }
};

// One reminder: how long after leaving it is due, which texts it shows and which icons it uses.
struct RetentionNotification {
    // The interval as written in the settings; scheduling uses only the parsed TimeInterval.
    std::string timeSpanInterval;
    std::string titleKey;
    std::string textKey;
    std::string smallIcon;
    std::string largeIcon;
    // Derived from timeSpanInterval by ParseTimes and left out of Visit, so it is not part of the
    // loaded data.
    Orvane::Notifications::TimeSpan TimeInterval{};

    template <class V>
    void Visit(V& v) {
        v("timeSpanInterval", timeSpanInterval);
        v("titleKey", titleKey);
        v("textKey", textKey);
        v("smallIcon", smallIcon);
        v("largeIcon", largeIcon);
    }
};

// Loaded from "Settings/NotificationsSettings"; Load parses the time spans.
struct NotificationsSettings {
    static constexpr const char* TypeName = "NotificationsSettings";

    std::vector<RetentionNotification> retentionNotificationSettings;
    // Parsed along with the intervals, then applied to each show time.
    Orvane::Notifications::TimeRule notificationsTimeRule;
    // Searched by titleKey, separately from texts, so the same key may stand in both lists.
    std::vector<StringValue> titles;
    std::vector<StringValue> texts;

    // A text that does not parse throws std::invalid_argument.
    static NotificationsSettings Load();
    // Call it again after changing an interval text or the rule, or the old parsed values stay in
    // use.
    void ParseTimes();
    // The first entry with the key; std::out_of_range when there is none.
    const std::string& TitleFor(const std::string& key) const;
    const std::string& TextFor(const std::string& key) const;

    template <class V>
    void Visit(V& v) {
        v("retentionNotificationSettings", retentionNotificationSettings);
        v("notificationsTimeRule", notificationsTimeRule);
        v("titles", titles);
        v("texts", texts);
    }
};

// The id of the next notification, saved under "LastNotificationId"; it only grows.
struct LastNotificationIdSaveable : Orvane::Saves::SelfSaveableComponent<LastNotificationIdSaveable> {
    // The name the counter is saved under; with another name, a counter already saved would not be
    // found.
    static constexpr const char* Id = "LastNotificationId";
    // The next id to hand out, not the last one used; the first notification gets 0.
    int Value = 0;
    std::string SaveId() const override { return Id; }
    template <class V>
    void Visit(V& v) {
        v("Value", Value);
    }
};

// Replaces every scheduled notification with one per retention entry.
class SetUpLocalNotificationsCommand {
public:
    using Inject = Engine::Di::Deps<Orvane::Notifications::INotificationsProvider, NotificationsSettings,
                                    LastNotificationIdSaveable, Orvane::Saves::ISaveScheduler, Engine::IClock>;
    SetUpLocalNotificationsCommand(std::shared_ptr<Orvane::Notifications::INotificationsProvider> notificationsProvider,
                                   std::shared_ptr<NotificationsSettings> notificationsSettings,
                                   std::shared_ptr<LastNotificationIdSaveable> lastNotificationIdSaveable,
                                   std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler,
                                   std::shared_ptr<Engine::IClock> clock);

    // Refers to the shared settings rather than a copy, so a change there shows in the next
    // Execute.
    const std::vector<RetentionNotification>& Settings() const { return notificationsSettings_->retentionNotificationSettings; }
    // Can run any number of times; each run replaces the schedule and uses fresh ids.
    void Execute();

private:
    std::shared_ptr<Orvane::Notifications::INotificationsProvider> notificationsProvider_;
    std::shared_ptr<NotificationsSettings> notificationsSettings_;
    std::shared_ptr<LastNotificationIdSaveable> lastNotificationIdSaveable_;
    std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler_;
    std::shared_ptr<Engine::IClock> clock_;
    // A working copy of the settings' rule, taken again at the start of each Execute.
    Orvane::Notifications::TimeRule timeRule_;
};

// Sets the retention reminders up again whenever the player leaves (the game is paused or
// quits), so that their intervals count from the last moment of play.
class RetentionNotificationsOnLeave final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<SetUpLocalNotificationsCommand, Orvane::Utils::IApplicationEventsTracker>;
    RetentionNotificationsOnLeave(std::shared_ptr<SetUpLocalNotificationsCommand> command,
                                  std::shared_ptr<Orvane::Utils::IApplicationEventsTracker> applicationEvents);

    // Subscribes to pause and quit; leaving before this call schedules nothing.
    void Initialize() override;

private:
    // Keeps the command alive for the event handlers, which hold it only weakly.
    std::shared_ptr<SetUpLocalNotificationsCommand> command_;
    std::shared_ptr<Orvane::Utils::IApplicationEventsTracker> applicationEvents_;
    Engine::EventSubscription pause_;
    Engine::EventSubscription quitting_;
};

}  // namespace Veltro::Granulo
