/*
 * Checks the daily time window, the parsing of time spans and the notification providers. The
 * first two are plain value tests. The provider tests run on an engine app with a hand-set clock
 * and an in-memory notification centre. They schedule, cancel and load notifications, and compare
 * the provider's own lists with what the centre holds. Wall time moves only through the test
 * clock, while the periodic guard follows game time, so a test has to move both.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "framework/notifications/Notifications.h"
#include "framework/utils/ComponentOnNewObject.h"
#include "framework/utils/CoroutineProvider.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"

namespace Orvane::Notifications {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// Midnight UTC, so that adding hours to it gives a time of day directly.
const TimePoint Day = Clock::time_point(std::chrono::sys_days{std::chrono::year{2025} / 6 / 10});

TEST(TimeRuleTest, MovesTimesIntoTheDailyWindowOfLocalTime) {
    struct Case {
        TimeSpan local;
        TimeSpan expected;
    };
    const TimeRule rule(10h, 21h);
    // Times outside the window move to its nearer edge on the same day: 23:15 goes back to 21:00,
    // not on to the next morning. Both edges stay where they are, and one second past the end is
    // pulled back.
    const Case cases[] = {
        {7h + 30min, 10h}, {23h + 15min, 21h}, {15h, 15h}, {10h, 10h}, {21h, 21h}, {0h, 10h}, {21h + 1s, 21h},
    };
    for (const std::chrono::seconds offset : {0s, std::chrono::seconds(2h), std::chrono::seconds(-5h)}) {
        for (const Case& c : cases) {
            // The offset is what local time is ahead of UTC. Local 07:30 at +2 h is 05:30 UTC and
            // must become 08:00 UTC, which is 10:00 local.
            const TimePoint utc = Day + c.local - offset;
            EXPECT_EQ(rule.Adjust(utc, offset), Day + c.expected - offset)
                << "local " << std::chrono::duration_cast<std::chrono::minutes>(c.local).count() << " min, offset "
                << offset.count();
        }
    }
    const TimeRule inverted(21h, 10h);
    EXPECT_FALSE(inverted.IsRuleCorrect());
    // A window that ends before it starts is not applied, and the time comes back unchanged.
    EXPECT_EQ(inverted.Adjust(Day + 7h, 0s), Day + 7h);
    EXPECT_TRUE(rule.DoesSatisfyRule(Day + 15h, 0s));
    // The start of the window does not satisfy the rule, although Adjust leaves that time alone.
    EXPECT_FALSE(rule.DoesSatisfyRule(Day + 10h, 0s));
}

TEST(TimeSpanTest, ParsesTheStandardTextForm) {
    EXPECT_EQ(ParseTimeSpan("10:00:00"), 10h);
    // A number before a dot counts days, here 24 h. Two fields alone are hours and minutes, so
    // 00:30 is half an hour, and a minus sign covers the whole value with its fraction.
    EXPECT_EQ(ParseTimeSpan("1.02:03:04"), 24h + 2h + 3min + 4s);
    EXPECT_EQ(ParseTimeSpan("00:30"), 30min);
    EXPECT_EQ(ParseTimeSpan("-00:00:05.5"), -5500ms);
    for (const char* bad : {"", "10", "25:00:00", "10:00:00x", "ab:cd"}) EXPECT_THROW(ParseTimeSpan(bad), std::invalid_argument) << bad;
}

class ProviderTest : public ::testing::Test {
protected:
    ProviderTest() {
        app = std::make_unique<Engine::App>();
        // The scene has to exist before the coroutine provider is put on a new object.
        Engine::SceneManager::CreateScene("Game");
        coroutines = Utils::MakeComponentOnNewObject<Utils::CoroutineProvider>("Coroutines");
        provider = std::make_shared<AndroidNotificationsProvider>(coroutines, clock, center);
    }
    ~ProviderTest() override {
        // Taken down from the user to the used: the provider first, then the coroutines it was
        // given, then the app, and last the static engine state that would otherwise leak into the
        // next test.
        provider.reset();
        coroutines.reset();
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }
    static Notification Make(int id, TimePoint when) {
        Notification n;
        n.Id = id;
        n.Title = "T" + std::to_string(id);
        n.Text = "text";
        n.ShowTime = when;
        n.SmallIcon = "small";
        n.LargeIcon = "large";
        return n;
    }

    std::unique_ptr<Engine::App> app;
    std::shared_ptr<Engine::TestClock> clock = std::make_shared<Engine::TestClock>(Day);
    std::shared_ptr<Engine::LocalNotificationCenter> center = std::make_shared<Engine::LocalNotificationCenter>();
    std::shared_ptr<Utils::ICoroutineProvider> coroutines;
    std::shared_ptr<AndroidNotificationsProvider> provider;
};

TEST_F(ProviderTest, RegistersTheRetentionChannelAndSendsWithExplicitIdsInTheGroup) {
    provider->Initialize();
    EXPECT_TRUE(center->IsInitialized());
    ASSERT_EQ(center->Channels().size(), 1u);
    const Engine::NotificationChannel& channel = center->Channels()[0];
    EXPECT_EQ(channel.Id, "NotificationChannel");
    EXPECT_EQ(channel.Name, "Default Channel");
    EXPECT_EQ(channel.Description, "Retention");
    EXPECT_EQ(channel.Importance, Engine::NotificationImportance::High);
    EXPECT_FALSE(channel.EnableVibration || channel.CanShowBadge);

    // The ids are chosen by the caller and kept by the centre as keys, which is what lets CancelBy
    // find one notification and leave the other pending.
    provider->SetUpNotification(Make(5, Day + 1h));
    provider->SetUpNotification(Make(6, Day + 2h));
    ASSERT_EQ(center->Scheduled().count(5), 1u);
    const Engine::ScheduledNotification& sent = center->Scheduled().at(5);
    EXPECT_EQ(sent.ChannelId, "NotificationChannel");
    EXPECT_EQ(sent.Notification.Group, "DefaultGroup");
    EXPECT_EQ(sent.Notification.FireTime, Day + 1h);
    EXPECT_EQ(sent.Notification.Title, "T5");
    EXPECT_EQ(sent.Notification.SmallIcon, "small");

    provider->CancelBy(5);
    EXPECT_EQ(center->Scheduled().count(5), 0u);
    EXPECT_EQ(provider->PendingNotifications().size(), 1u);
    provider->CancelAllNotifications();
    EXPECT_TRUE(center->Scheduled().empty());
    EXPECT_TRUE(provider->PendingNotifications().empty());
}

TEST_F(ProviderTest, OpeningIdComesFromTheCentreAndTheBaseAnswersTheLastPending) {
    EXPECT_EQ(provider->GetLastNotificationIntentId(), -1);
    center->SetOpeningNotificationId(3);
    EXPECT_EQ(provider->GetLastNotificationIntentId(), 3);
    // The base class has no centre to ask, so it answers from its own pending list, and -1 when
    // that is empty.
    NotificationsProvider base(coroutines, clock);
    EXPECT_EQ(base.GetLastNotificationIntentId(), -1);
    base.SetUpNotification(Make(8, Day + 1h));
    EXPECT_EQ(base.GetLastNotificationIntentId(), 8);
}

TEST_F(ProviderTest, LoadDropsPassedNotificationsAsDeliveredAndTheGuardCancelsImminentOnes) {
    NotificationsSave save;
    // Seen from Day, 1 is an hour late, 2 is due in 5 s, 3 in 15 s and 4 in an hour. Each takes a
    // different path through loading and the guard.
    save.PendingNotifications = {Make(1, Day - 1h), Make(2, Day + 5s), Make(3, Day + 15s), Make(4, Day + 1h)};
    std::vector<int> canceled;
    // Subscribed before Deserialize, because the first guard pass already happens inside that call
    // and its event would be missed.
    auto sub = provider->OnCanceledInForeground().Subscribe([&](const Notification& n) { canceled.push_back(n.Id); });
    provider->Deserialize(save);
    ASSERT_EQ(provider->DeliveredNotifications().size(), 1u);
    EXPECT_EQ(provider->DeliveredNotifications()[0].Id, 1);
    // The guard's first pass runs at once: 2 is due within 10 s.
    EXPECT_EQ(canceled, std::vector<int>{2});
    ASSERT_EQ(provider->PendingNotifications().size(), 2u);

    // Notification 3 is now 9 s away and so within the guard's 10 s, but it stays pending until
    // the next pass looks at it.
    clock->SetUtcNow(Day + 6s);
    app->RunFrames(600);  // 5 s of game time: no pass yet
    EXPECT_EQ(canceled, std::vector<int>{2});
    // 1300 frames in all make about 10.8 s of game time, just past the second pass.
    app->RunFrames(700);  // the pass at 10 s
    EXPECT_EQ(canceled, (std::vector<int>{2, 3}));
    ASSERT_EQ(provider->PendingNotifications().size(), 1u);
    EXPECT_EQ(provider->PendingNotifications()[0].Id, 4);
}

TEST_F(ProviderTest, InstallerBindsTheDeviceProviderOnlyWhenNoneIsBound) {
    Engine::Di::Container container("Project");
    container.Bind<Utils::ICoroutineProvider>().FromInstance(coroutines);
    container.Bind<Engine::IClock>().FromInstance(clock);
    // Bound before the installer runs. The installer must then keep this provider and bind no
    // centre of its own either.
    container.Bind<INotificationsProvider>().FromInstance(provider);
    AndroidNotificationsInstaller installer;
    EXPECT_EQ(installer.Name(), "Orvane.Notifications.Android");
    container.Install(installer);
    EXPECT_EQ(container.Resolve<INotificationsProvider>(), provider);
    EXPECT_FALSE(container.HasBinding<Engine::INotificationCenter>());
}

}  // namespace
}  // namespace Orvane::Notifications
