/*
 * Loads the reminder texts and intervals, and schedules the reminders anew each time the player
 * leaves. The pause and quit events lead to Execute, which clears the old schedule, builds one
 * notification per entry and asks for a save of the id counter.
 */
#include "game/meta/notifications/RetentionNotifications.h"

#include <stdexcept>

#include "framework/utils/ApplicationEventsTracker.h"
#include "platform/settings/Settings.h"

namespace Veltro::Granulo {

namespace {

// The result refers into the list, so it is valid only while the list is unchanged.
const std::string& Find(const std::vector<StringValue>& values, const std::string& key) {
    for (const StringValue& v : values)
        if (v.key == key) return v.value;
    throw std::out_of_range("No text with the key \"" + key + "\"");
}

}  // namespace

NotificationsSettings NotificationsSettings::Load() {
    auto settings = Engine::LoadSettings<NotificationsSettings>("Settings");
    // Visit does not cover TimeInterval, so without this step each interval would keep its default
    // value.
    settings.ParseTimes();
    return settings;
}

void NotificationsSettings::ParseTimes() {
    for (RetentionNotification& r : retentionNotificationSettings)
        r.TimeInterval = Orvane::Notifications::ParseTimeSpan(r.timeSpanInterval);
    notificationsTimeRule.Parse();
}

const std::string& NotificationsSettings::TitleFor(const std::string& key) const { return Find(titles, key); }
const std::string& NotificationsSettings::TextFor(const std::string& key) const { return Find(texts, key); }

SetUpLocalNotificationsCommand::SetUpLocalNotificationsCommand(
    std::shared_ptr<Orvane::Notifications::INotificationsProvider> notificationsProvider,
    std::shared_ptr<NotificationsSettings> notificationsSettings,
    std::shared_ptr<LastNotificationIdSaveable> lastNotificationIdSaveable,
    std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler, std::shared_ptr<Engine::IClock> clock)
    : notificationsProvider_(std::move(notificationsProvider)),
      notificationsSettings_(std::move(notificationsSettings)),
      lastNotificationIdSaveable_(std::move(lastNotificationIdSaveable)),
      saveScheduler_(std::move(saveScheduler)),
      clock_(std::move(clock)) {}

void SetUpLocalNotificationsCommand::Execute() {
    timeRule_ = notificationsSettings_->notificationsTimeRule;
    // Must come before the loop: later it would cancel the new notifications, and without it each
    // leave would add another set.
    notificationsProvider_->CancelAllNotifications();
    for (const RetentionNotification& entry : Settings()) {
        const Engine::LocalDateTime now = clock_->LocalNow();
        Orvane::Notifications::Notification n;
        n.Id = lastNotificationIdSaveable_->Value;
        n.ShowTime = timeRule_.Adjust(now.utc + entry.TimeInterval, now.utcOffset);
        // Each entry's keys must exist in titles and texts, because a missing one throws and ends
        // the loop.
        n.Title = notificationsSettings_->TitleFor(entry.titleKey);
        n.Text = notificationsSettings_->TextFor(entry.textKey);
        n.SmallIcon = entry.smallIcon;
        n.LargeIcon = entry.largeIcon;
        notificationsProvider_->SetUpNotification(n);
        // With Value at 7 and three entries, the ids are 7, 8 and 9, and 10 is left for the next
        // run.
        ++lastNotificationIdSaveable_->Value;
    }
    // One request after the loop covers all the increments.
    saveScheduler_->ScheduleSave();
}

RetentionNotificationsOnLeave::RetentionNotificationsOnLeave(
    std::shared_ptr<SetUpLocalNotificationsCommand> command,
    std::shared_ptr<Orvane::Utils::IApplicationEventsTracker> applicationEvents)
    : command_(std::move(command)), applicationEvents_(std::move(applicationEvents)) {}

void RetentionNotificationsOnLeave::Initialize() {
    // The handlers hold the command weakly, so a subscription does not keep it alive.
    std::weak_ptr<SetUpLocalNotificationsCommand> command = command_;
    auto setUp = [command] {
        if (auto alive = command.lock()) alive->Execute();
    };
    pause_ = applicationEvents_->AddApplicationPause([setUp](bool paused) {
        // The event also reports the return to the game, with false, which must not reschedule
        // anything.
        if (paused) setUp();
    });
    quitting_ = applicationEvents_->AddApplicationQuitting(setUp);
}

}  // namespace Veltro::Granulo
