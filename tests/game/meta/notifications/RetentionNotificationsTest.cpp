/*
 * Checks how reminders are scheduled, numbered and saved, and when leaving the game schedules them
 * again. The command reads the settings, the last id and a fixed clock, then writes to a provider
 * and a save scheduler that merely record what they receive. Tests run it directly or through
 * application events, then compare ids, show times and the number of saves. Two further tests
 * cover unreadable settings and storing the last id.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "framework/utils/ApplicationEventsTracker.h"
#include "game/meta/notifications/RetentionNotifications.h"

namespace Veltro::Granulo {
namespace {

using namespace std::chrono_literals;
using Orvane::Notifications::Notification;

// Keeps what the command sets up in a plain list. Nothing is ever delivered on its own, and the
// delivered list is the same object as the pending one.
class RecordingProvider final : public Orvane::Notifications::INotificationsProvider {
public:
    void SetUpNotification(const Notification& n) override { pending.push_back(n); }
    void CancelBy(int) override {}
    // Counted as well as cleared, so tests can tell how often the command ran even when the list
    // ends up looking the same.
    void CancelAllNotifications() override {
        pending.clear();
        ++cancelAlls;
    }
    const std::vector<Notification>& PendingNotifications() const override { return pending; }
    const std::vector<Notification>& DeliveredNotifications() const override { return pending; }
    Engine::Event<const Notification&>& OnCanceledInForeground() override { return canceled; }
    int GetLastNotificationIntentId() const override { return -1; }
    void RemoveOldNotifications() override {}
    std::vector<Notification> pending;
    int cancelAlls = 0;
    Engine::Event<const Notification&> canceled;
};

class CountingScheduler final : public Orvane::Saves::ISaveScheduler {
public:
    void ScheduleSave() override { ++saves; }
    int saves = 0;
};

// Midnight UTC, so times in the tests read as plain hour offsets from it.
const auto Day = std::chrono::system_clock::time_point(std::chrono::sys_days{std::chrono::year{2025} / 6 / 10});

class RetentionTest : public ::testing::Test {
protected:
    // The command shares the settings object, so a test can still edit an entry after construction
    // and before Execute.
    RetentionTest() {
        settings = std::make_shared<NotificationsSettings>(NotificationsSettings::Load());
        command = std::make_shared<SetUpLocalNotificationsCommand>(provider, settings, lastId, scheduler, clock);
    }
    std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
    std::shared_ptr<LastNotificationIdSaveable> lastId = std::make_shared<LastNotificationIdSaveable>();
    std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
    // 23:00 local, two hours east of UTC.
    std::shared_ptr<Engine::TestClock> clock = std::make_shared<Engine::TestClock>(Day + 21h, std::chrono::seconds(2h));
    std::shared_ptr<NotificationsSettings> settings;
    std::shared_ptr<SetUpLocalNotificationsCommand> command;
};

TEST_F(RetentionTest, SchedulesOnePerEntryWithGrowingIdsInsideTheWindow) {
    ASSERT_EQ(command->Settings().size(), 3u);
    lastId->Value = 7;
    // A leftover reminder from earlier. The command cancels everything first, so three are pending
    // afterwards and not four.
    provider->pending.push_back(Notification{});
    command->Execute();
    EXPECT_EQ(provider->cancelAlls, 1);
    ASSERT_EQ(provider->pending.size(), 3u);
    EXPECT_EQ(provider->pending[0].Id, 7);
    EXPECT_EQ(provider->pending[1].Id, 8);
    EXPECT_EQ(provider->pending[2].Id, 9);
    // The stored value is the next free id: starting at 7, the entries take 7, 8 and 9 and leave
    // 10.
    EXPECT_EQ(lastId->Value, 10);
    // One save covers the whole batch, not one for each entry.
    EXPECT_EQ(scheduler->saves, 1);
    // Due at 23:00 local a day later: moved back to 21:00 local (19:00 UTC) that day.
    EXPECT_EQ(provider->pending[0].ShowTime, Day + 24h + 19h);
    EXPECT_EQ(provider->pending[0].Title, settings->TitleFor(command->Settings()[0].titleKey));
    EXPECT_EQ(provider->pending[0].SmallIcon, command->Settings()[0].smallIcon);
}

// The second of three entries fails. The first is already set up with id 0 and has moved the
// stored id to 1, and neither is rolled back, but the save at the end is not reached.
TEST_F(RetentionTest, AMissingTextKeyStopsTheCommandWithoutASave) {
    settings->retentionNotificationSettings[1].textKey = "nothing";
    EXPECT_THROW(command->Execute(), std::out_of_range);
    EXPECT_EQ(provider->pending.size(), 1u);
    EXPECT_EQ(lastId->Value, 1);
    EXPECT_EQ(scheduler->saves, 0);
}

// Lets a test raise the application events by hand, where the running platform would otherwise do
// so.
class ApplicationEvents final : public Orvane::Utils::IApplicationEventsTracker {
public:
    Engine::EventSubscription AddApplicationPause(std::function<void(bool)> h) override { return pause.Subscribe(h); }
    Engine::EventSubscription AddApplicationQuitting(std::function<void()> h) override { return quitting.Subscribe(h); }
    Engine::EventSubscription AddApplicationFocus(std::function<void(bool)> h) override { return focus.Subscribe(h); }
    Engine::Event<bool> pause;
    Engine::Event<> quitting;
    Engine::Event<bool> focus;
};

TEST_F(RetentionTest, LeavingTheGameSetsTheRemindersUpAgainFromThatMoment) {
    auto events = std::make_shared<ApplicationEvents>();
    RetentionNotificationsOnLeave onLeave(command, events);
    onLeave.Initialize();
    // For the pause event false means coming back, so only true counts as leaving. Focus is
    // ignored.
    events->pause.Raise(false);
    events->focus.Raise(false);
    EXPECT_EQ(provider->cancelAlls, 0) << "coming back or losing focus changes nothing";

    events->pause.Raise(true);
    EXPECT_EQ(provider->cancelAlls, 1);
    // This is 09:00 UTC. A day later is again 11:00 local, which lies inside the window, so unlike
    // a late evening reminder it is not moved.
    clock->SetUtcNow(Day + 24h + 9h);  // 11:00 local the next day
    events->quitting.Raise();
    EXPECT_EQ(provider->cancelAlls, 2);
    ASSERT_EQ(provider->pending.size(), 3u);
    EXPECT_EQ(provider->pending[0].ShowTime, Day + 48h + 9h) << "a day after the quit, inside the window";
    // The first run used ids 0 to 2. Cancelling those does not free their numbers, so the second
    // run starts at 3.
    EXPECT_EQ(provider->pending[0].Id, 3);
}

// Both window times are readable, which leaves the interval "one day" as the cause of the
// exception.
TEST(NotificationsSettingsTest, AnUnreadableIntervalFailsTheSettings) {
    NotificationsSettings settings;
    settings.retentionNotificationSettings.push_back({"one day", "t", "x", "", "", {}});
    settings.notificationsTimeRule.serializedStartTime = "10:00:00";
    settings.notificationsTimeRule.serializedEndTime = "21:00:00";
    EXPECT_THROW(settings.ParseTimes(), std::invalid_argument);
}

TEST(LastNotificationIdTest, SavedUnderItsId) {
    LastNotificationIdSaveable id;
    EXPECT_EQ(id.SaveId(), "LastNotificationId");
    EXPECT_EQ(id.Value, 0);
    // A separate object supplies the data, so the 12 can only have come through Serialize and
    // Deserialize.
    LastNotificationIdSaveable saved;
    saved.Value = 12;
    id.Deserialize(saved.Serialize());
    EXPECT_EQ(id.Value, 12);
}

}  // namespace
}  // namespace Veltro::Granulo
