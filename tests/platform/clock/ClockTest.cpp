/*
 * Compares a machine-driven clock with std::chrono::system_clock and drives a hand-moved clock
 * through exact instants. The machine readings are taken at different moments, so they are checked
 * within five seconds, whereas the hand-moved clock allows equality. Both report local time as a
 * UTC instant plus a separate offset. The time zone test replaces the process-wide TZ variable for
 * its scope.
 */
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using namespace std::chrono;
using Engine::SystemClock;
using Engine::TestClock;

TEST(SystemClock, FollowsTheMachineAndItsOffset) {
    SystemClock clock;
    const auto before = system_clock::now();
    const auto now = clock.UtcNow();
    EXPECT_LE(before, now);
    EXPECT_LT(now - before, seconds(5));

    clock.SetOffset(hours(26));
    EXPECT_EQ(clock.Offset(), hours(26));
    // Time passes between the two readings, so the gap is held against 26 hours less a margin
    // instead of exactly 26 hours.
    EXPECT_GE(clock.UtcNow() - system_clock::now(), hours(26) - seconds(5));
    const auto local = clock.LocalNow();
    EXPECT_GE(local.utc - system_clock::now(), hours(26) - seconds(5));
    EXPECT_EQ(local.Local().time_since_epoch(), local.utc.time_since_epoch() + local.utcOffset);

    const double r0 = clock.RealtimeSinceStartup();
    EXPECT_GE(r0, 0.0);
    EXPECT_LE(r0, clock.RealtimeSinceStartup());
}

// Sets TZ for the scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The text is copied because setenv may invalidate the pointer from getenv. The flag tells
        // an unset variable from one set to empty text.
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadOld_) setenv("TZ", old_.c_str(), 1); else unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

TEST(SystemClock, LocalOffsetComesFromTheTimeZone) {
    ScopedTimeZone tz("XST-05:30");  // POSIX sign: east of UTC, no daylight time
    EXPECT_EQ(SystemClock::UtcOffsetAt(sys_days{year{2024} / 7 / 1}), hours(5) + minutes(30));
    EXPECT_EQ(SystemClock().LocalNow().utcOffset, hours(5) + minutes(30));
}

TEST(TestClock, MovesOnlyWhenTold) {
    // 23:00 UTC on 10 March plus two hours is 01:00 on 11 March, so the local date must differ
    // from the UTC date.
    const auto start = sys_days{year{2024} / 3 / 10} + hours(23);
    TestClock clock(start, hours(2));
    EXPECT_EQ(clock.UtcNow(), start);
    EXPECT_EQ(clock.RealtimeSinceStartup(), 0.0);
    EXPECT_EQ(floor<days>(clock.LocalNow().Local()).time_since_epoch(), (sys_days{year{2024} / 3 / 11}).time_since_epoch());

    clock.Advance(milliseconds(1500));
    EXPECT_EQ(clock.UtcNow(), start + milliseconds(1500));
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 1.5);

    clock.Advance(-hours(1));  // wall clock set back; real time stays
    EXPECT_EQ(clock.UtcNow(), start + milliseconds(1500) - hours(1));
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 1.5);

    clock.SetUtcNow(start);
    clock.SetUtcOffset(-hours(8));
    EXPECT_EQ(clock.LocalNow().utcOffset, -hours(8));
    EXPECT_EQ(clock.LocalNow().Local().time_since_epoch(), (start - hours(8)).time_since_epoch());
}

}  // namespace
