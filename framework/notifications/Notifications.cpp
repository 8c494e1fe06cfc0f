/*
 * Keeps a list of scheduled notifications, mirrors it to the device's notification centre and
 * holds the time helpers that go with it. Deserialize loads the list, sets aside entries whose
 * time has passed and starts a guard coroutine, which at each interval cancels what would come due
 * before its next pass and raises an event for it. The device provider adds calls to the centre to
 * the list operations, and the installers bind it. ParseTimeSpan feeds TimeRule, which moves a
 * time into a daily window.
 */
#include "framework/notifications/Notifications.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "framework/utils/CoroutineProvider.h"
#include "platform/notifications/NotificationCenter.h"

namespace Orvane::Notifications {

// --- Time spans

namespace {

// Takes leading digits off the front of text, or returns false and leaves it untouched. At most 18
// digits are read, which fits a long long, so from_chars cannot overflow.
bool ReadNumber(std::string_view& text, long long& value, std::size_t maxDigits = 18) {
    std::size_t n = 0;
    while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9') ++n;
    if (n == 0) return false;
    std::from_chars(text.data(), text.data() + n, value);
    text.remove_prefix(n);
    return true;
}

bool Eat(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

// Reads hours:minutes with optional sign, days, seconds and fraction, and throws
// std::invalid_argument on a mismatch. Each step eats what it read, so "1.02:30" yields 1 day, 2
// hours, 30 minutes and leaves text empty.
TimeSpan ParseTimeSpan(std::string_view text) {
    const std::string original(text);
    auto fail = [&]() -> TimeSpan { throw std::invalid_argument("Not a time span: \"" + original + "\""); };
    const bool negative = Eat(text, '-');
    long long first = 0, days = 0, hours = 0, minutes = 0, seconds = 0;
    if (!ReadNumber(text, first)) return fail();
    // The first number is days only when a dot follows it; in "02:30" it is the hours.
    if (Eat(text, '.')) {
        days = first;
        if (!ReadNumber(text, hours)) return fail();
    } else {
        hours = first;
    }
    if (!Eat(text, ':') || !ReadNumber(text, minutes)) return fail();
    std::chrono::nanoseconds fraction{0};
    if (Eat(text, ':')) {
        if (!ReadNumber(text, seconds)) return fail();
        if (Eat(text, '.')) {
            const std::size_t before = text.size();
            long long digits = 0;
            // An eighth digit is left in text and makes the final check fail.
            if (!ReadNumber(text, digits, 7)) return fail();
            long long scale = 1;
            // Scales by the digits read: for ".25" two were read, seven steps give 10^7, and 25 *
            // 10^7 ns is a quarter of a second.
            for (std::size_t i = before - text.size(); i < 9; ++i) scale *= 10;
            fraction = std::chrono::nanoseconds(digits * scale);
        }
    }
    // The hour limit holds without days too: "24:00" fails, and a full day is "1.00:00".
    if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59) return fail();
    const auto span = std::chrono::duration_cast<TimeSpan>(std::chrono::days(days) + std::chrono::hours(hours) +
                                                           std::chrono::minutes(minutes) + std::chrono::seconds(seconds) +
                                                           fraction);
    return negative ? -span : span;
}

// --- Time rule

namespace {

TimeSpan TimeOfDay(TimePoint utc, std::chrono::seconds offset) {
    const auto local = utc.time_since_epoch() + offset;
    // floor goes to the earlier midnight even before the epoch, so the result is never negative.
    // 23:30 UTC with an offset of one hour gives 00:30.
    const auto day = std::chrono::floor<std::chrono::days>(local);
    return std::chrono::duration_cast<TimeSpan>(local - day);
}

}  // namespace

void TimeRule::Parse() {
    StartTime = ParseTimeSpan(serializedStartTime);
    EndTime = ParseTimeSpan(serializedEndTime);
}

// Moves a time outside the window to its start or end on the same local day. For 09:00 to 21:00,
// 07:30 gains 1:30 and 22:15 loses 1:15. The difference is applied to the UTC time, so the result
// is UTC too.
TimePoint TimeRule::Adjust(TimePoint utcTime, std::chrono::seconds utcOffset) const {
    if (!IsRuleCorrect()) return utcTime;
    const TimeSpan timeOfDay = TimeOfDay(utcTime, utcOffset);
    if (timeOfDay < StartTime) return utcTime + (StartTime - timeOfDay);
    if (timeOfDay > EndTime) return utcTime - (timeOfDay - EndTime);
    return utcTime;
}

bool TimeRule::DoesSatisfyRule(TimePoint utcTime, std::chrono::seconds utcOffset) const {
    const TimeSpan timeOfDay = TimeOfDay(utcTime, utcOffset);
    return timeOfDay > StartTime && timeOfDay < EndTime;
}

// --- Provider

NotificationsProvider::NotificationsProvider(std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider,
                                             std::shared_ptr<Engine::IClock> clock)
    : coroutineProvider_(std::move(coroutineProvider)), clock_(std::move(clock)) {}

NotificationsProvider::~NotificationsProvider() = default;

NotificationsSave NotificationsProvider::Serialize() const {
    NotificationsSave save;
    save.PendingNotifications = pending_;
    return save;
}

void NotificationsProvider::Deserialize(const NotificationsSave& record) {
    pending_ = record.PendingNotifications;
    const TimePoint now = Now();
    delivered_.clear();
    // Past entries are copied out before RemoveOldNotifications drops them; the other order would
    // lose them.
    for (const Notification& n : pending_)
        if (n.ShowTime < now) delivered_.push_back(n);
    RemoveOldNotifications();
    StartGuard();
}

void NotificationsProvider::RemoveOldNotifications() {
    const TimePoint now = Now();
    std::erase_if(pending_, [&](const Notification& n) { return n.ShowTime < now; });
}

void NotificationsProvider::SetUpNotification(const Notification& notification) { pending_.push_back(notification); }

void NotificationsProvider::CancelBy(int id) {
    std::erase_if(pending_, [&](const Notification& n) { return n.Id == id; });
}

void NotificationsProvider::CancelAllNotifications() { pending_.clear(); }

int NotificationsProvider::GetLastNotificationIntentId() const { return pending_.empty() ? -1 : pending_.back().Id; }

TimePoint NotificationsProvider::NextCheck() const {
    return Now() + std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(SecondsBetweenCheck));
}

// Acts now on whatever is due before the next pass, since that pass would come too late. If passes
// were 5 seconds apart, one due in 3 is cancelled and one due in 8 waits.
void NotificationsProvider::TryCancel(const Notification& notification) {
    if (notification.ShowTime >= NextCheck()) return;
    // The copy keeps the Id valid if a handler changes the list that the argument belongs to.
    const Notification copy = notification;
    canceledInForeground_.Raise(copy);
    CancelBy(copy.Id);
}

void NotificationsProvider::GuardPass() {
    // Most passes cancel nothing; the copy is made only for a pass that does.
    const TimePoint soon = NextCheck();
    if (std::none_of(pending_.begin(), pending_.end(), [&](const Notification& n) { return n.ShowTime < soon; }))
        return;
    // CancelBy erases from pending_, which would break a loop over it, so the pass walks a
    // snapshot.
    const std::vector<Notification> pending = pending_;
    for (const Notification& n : pending) TryCancel(n);
}

namespace {

// Runs one pass per interval until the provider is gone. The parameters are taken by value so that
// they live in the coroutine across the waits.
Engine::Routine Guard(std::weak_ptr<NotificationsProvider> provider, std::function<void(NotificationsProvider&)> pass) {
    for (;;) {
        auto self = provider.lock();
        if (!self) co_return;
        pass(*self);
        // Released before the wait; held across it, this pointer would keep the provider alive
        // until the next pass.
        self.reset();
        co_yield Engine::WaitForSeconds{static_cast<float>(NotificationsProvider::SecondsBetweenCheck)};
    }
}

}  // namespace

void NotificationsProvider::StartGuard() {
    // A second Deserialize must not start a second loop.
    if (guardStarted_) return;
    guardStarted_ = true;
    // weak_from_this needs an owning shared_ptr; without one the pointer is empty and the guard
    // ends at its first pass.
    coroutineProvider_->StartCoroutine(Guard(weak_from_this(), [](NotificationsProvider& p) { p.GuardPass(); }));
}

// --- Device provider

AndroidNotificationsProvider::AndroidNotificationsProvider(std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider,
                                                           std::shared_ptr<Engine::IClock> clock,
                                                           std::shared_ptr<Engine::INotificationCenter> center)
    : NotificationsProvider(std::move(coroutineProvider), std::move(clock)), center_(std::move(center)) {}

// Has to run before SetUpNotification, whose notifications name the channel registered here.
void AndroidNotificationsProvider::Initialize() {
    center_->Initialize();
    Engine::NotificationChannel channel;
    channel.Id = NotificationChannelId;
    channel.Name = "Default Channel";
    channel.Description = "Retention";
    channel.Importance = Engine::NotificationImportance::High;
    center_->RegisterChannel(channel);
}

void AndroidNotificationsProvider::SetUpNotification(const Notification& notification) {
    NotificationsProvider::SetUpNotification(notification);
    Engine::PlatformNotification platform;
    platform.Title = notification.Title;
    platform.Text = notification.Text;
    platform.FireTime = notification.ShowTime;
    platform.Group = NotificationGroup;
    platform.SmallIcon = notification.SmallIcon;
    platform.LargeIcon = notification.LargeIcon;
    // Sent under the notification's own Id, which is what lets CancelBy withdraw it later.
    center_->SendNotification(platform, notification.Id, NotificationChannelId);
}

void AndroidNotificationsProvider::CancelBy(int id) {
    NotificationsProvider::CancelBy(id);
    center_->CancelNotification(id);
}

void AndroidNotificationsProvider::CancelAllNotifications() {
    NotificationsProvider::CancelAllNotifications();
    center_->CancelAllNotifications();
}

int AndroidNotificationsProvider::GetLastNotificationIntentId() const { return center_->LastIntentNotificationId(); }

// --- Installers

void NotificationInstaller::InstallBindings(Engine::Di::Container& container) {
    if (!container.HasBinding<INotificationsProvider>()) InstallNotificationsProvider(container);
}

void AndroidNotificationsInstaller::InstallNotificationsProvider(Engine::Di::Container& container) {
    // Existing bindings for the centre and the clock win, so a test can supply its own before this
    // runs.
    if (!container.HasBinding<Engine::INotificationCenter>())
        container.Bind<Engine::INotificationCenter>().To<Engine::LocalNotificationCenter>().AsSingle();
    if (!container.HasBinding<Engine::IClock>()) container.Bind<Engine::IClock>().To<Engine::SystemClock>().AsSingle();
    container.BindInterfacesTo<AndroidNotificationsProvider>().AsSingle().NonLazy();
}

}  // namespace Orvane::Notifications
