/*
 * Exercises two start-up steps: one gives the player a lasting id, the other keeps the install
 * day, day counts and login streak. Each creator's Initialize runs against a save object that
 * outlives the call, so running it again stands for a later start of the game. A scheduler that
 * merely counts requests shows when a save was asked for, and a settable clock decides which local
 * day a start falls on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>

#include "framework/saves/SaveContext.h"
#include "game/meta/analytics/PlayerRecords.h"
#include "platform/clock/Clock.h"
#include "platform/core/Random.h"

namespace Veltro::Granulo {
namespace {

using namespace std::chrono;

class CountingScheduler final : public Orvane::Saves::ISaveScheduler {
public:
    void ScheduleSave() override { ++saves; }
    int saves = 0;
};

TEST(PlayerId, CreatedOnceAsAGuidText) {
    Engine::Random::InitState(11);
    auto save = std::make_shared<PlayerIdSave>();
    auto scheduler = std::make_shared<CountingScheduler>();
    PlayerIdCreator creator(save, scheduler);
    creator.Initialize();
    const std::string id = save->PlayerId;
    // The pattern is a lower-case version 4 GUID: the third group begins with 4 and the fourth
    // with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    creator.Initialize();
    EXPECT_EQ(save->PlayerId, id);
    // Still one after two Initialize calls: when the save already holds an id, no further save is
    // requested.
    EXPECT_EQ(scheduler->saves, 1);
    EXPECT_EQ(save->SaveId(), "PlayerIdSave");
}

class Dates : public ::testing::Test {
protected:
    // A start-up at this local wall-clock time (UTC+2).
    void StartAt(sys_seconds local) {
        // The clock takes UTC but was built with a two-hour offset, so 22:00 local is set as 20:00
        // UTC and read back as 22:00.
        clock->SetUtcNow(local - hours{2});
        DateDataCreator(save, scheduler, clock).Initialize();
    }
    std::shared_ptr<DateDataSave> save = std::make_shared<DateDataSave>();
    std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
    std::shared_ptr<Engine::TestClock> clock = std::make_shared<Engine::TestClock>(sys_days{}, hours{2});
};

TEST_F(Dates, TheFirstStartSetsTheInstallDayAndLaterStartsCountCalendarDays) {
    const sys_days day{year{2024} / 5 / 10};
    StartAt(day + hours{22});
    EXPECT_EQ(save->SaveId(), "CurrentDateSave");
    EXPECT_EQ(save->InstallDate, day + hours{22}) << "the local reading, not UTC";
    EXPECT_EQ(save->DaysAfterInstall(), 0);
    EXPECT_EQ(save->DailyLoginStreak, 1);
    EXPECT_EQ(scheduler->saves, 2);

    StartAt(day + hours{23});  // same day again
    // The streak rises on a second start of the same day as well; what restarts it is a gap of
    // more than one day.
    EXPECT_EQ(save->DailyLoginStreak, 2);
    EXPECT_FALSE(save->LoginInDifferentDay());

    StartAt(day + days{1} + hours{1});  // three hours later, next calendar day
    // Dates are compared, not elapsed hours: 22:00 to 01:00 is three hours but counts as one day.
    EXPECT_EQ(save->DaysAfterInstall(), 1);
    EXPECT_EQ(save->DaysBetweenLogins(), 1);
    EXPECT_EQ(save->DailyLoginStreak, 3);
    EXPECT_EQ(save->InstallDate, day + hours{22});

    StartAt(day + days{4});
    // The last login was on day 1 and the install on day 0, so day 4 gives a gap of 3 and an age
    // of 4.
    EXPECT_EQ(save->DaysBetweenLogins(), 3);
    EXPECT_EQ(save->DailyLoginStreak, 1) << "a gap of more than a day restarts the streak";
    EXPECT_EQ(save->DaysAfterInstall(), 4);
}

TEST_F(Dates, InitialisationIsAnnounced) {
    DateDataCreator creator(save, scheduler, clock);
    int raised = 0;
    auto sub = creator.OnInitialized.Subscribe([&] { ++raised; });
    creator.Initialize();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace Veltro::Granulo
