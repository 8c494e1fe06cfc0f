/*
 * Fills in the player's id and the login dates at start-up. The id is made once and then kept,
 * while the dates move on at each start: the current login becomes the last one before the new
 * time is written. Both creators change their save record first and then schedule a save.
 */
#include "game/meta/analytics/PlayerRecords.h"

#include <cstdlib>

#include "platform/clock/Clock.h"
#include "platform/core/Random.h"

namespace Veltro::Granulo {

void PlayerIdCreator::Initialize() {
    if (!save_->PlayerId.empty()) return;
    save_->PlayerId = NewGuid();
    scheduler_->ScheduleSave();
}

std::string PlayerIdCreator::NewGuid() {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        // Dashes before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12: 32 digits and 4 dashes.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        int digit = Engine::Random::Range(0, 16);
        if (i == 12) digit = 4;                       // version 4
        // Keeps the two low bits and forces the digit into 8 to b: a drawn 13 gives 13 & 3 = 1, so
        // 9.
        if (i == 16) digit = 8 + (digit & 3);         // RFC 4122 variant
        text += Hex[digit];
    }
    return text;
}

int DateDataSave::DaysBetween(DateTime a, DateTime b) {
    using std::chrono::floor;
    // Rounds to calendar days before subtracting: 23:50 and 00:10 the next day are 1 day apart,
    // though only 20 minutes passed.
    const auto days = floor<std::chrono::days>(a) - floor<std::chrono::days>(b);
    return static_cast<int>(std::abs(days.count()));
}

int DateDataSave::DaysAfterInstall() const { return DaysBetween(CurrentLoginDate, InstallDate); }
int DateDataSave::DaysBetweenLogins() const { return DaysBetween(CurrentLoginDate, LastLoginDate); }

void DateDataCreator::Initialize() {
    const auto local = clock_->LocalNow().Local();
    // Stores the local reading as if it were a system time, so that cutting to days falls on local
    // midnight.
    const DateDataSave::DateTime now{local.time_since_epoch()};
    const std::chrono::year_month_day installDay{std::chrono::floor<std::chrono::days>(save_->InstallDate)};
    // The unset date lies in 1700, so a year before 1800 means no install date has been recorded
    // yet.
    if (installDay.year() < std::chrono::year{1800}) {
        save_->InstallDate = now;
        scheduler_->ScheduleSave();
    }
    // Must come before the next line, or the previous login is lost and the gap is always 0.
    save_->LastLoginDate = save_->CurrentLoginDate;
    save_->CurrentLoginDate = now;
    save_->DailyLoginStreak = save_->DaysBetweenLogins() > 1 ? 1 : save_->DailyLoginStreak + 1;
    scheduler_->ScheduleSave();
    // Raised last, so listeners find the dates and the streak already updated.
    OnInitialized.Invoke();
}

}  // namespace Veltro::Granulo
