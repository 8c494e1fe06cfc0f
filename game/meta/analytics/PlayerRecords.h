#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <tuple>

#include "framework/saves/SaveContext.h"
#include "framework/saves/Saveable.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/di/Kernel.h"

namespace Engine {
class IClock;
}

namespace Veltro::Granulo {

// The player's id: a random GUID text, empty until created.
struct PlayerIdSave : Orvane::Saves::SelfSaveableComponent<PlayerIdSave> {
    std::string PlayerId;

    std::string SaveId() const override { return "PlayerIdSave"; }
    template <class V>
    void Visit(V& v) {
        v("PlayerId", PlayerId);
    }
};

class PlayerIdCreator final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<PlayerIdSave, Orvane::Saves::ISaveScheduler>;
    PlayerIdCreator(std::shared_ptr<PlayerIdSave> save, std::shared_ptr<Orvane::Saves::ISaveScheduler> scheduler)
        : save_(std::move(save)), scheduler_(std::move(scheduler)) {}

    void Initialize() override;
    // A version-4 GUID in its 36-character form, from the engine's random generator.
    static std::string NewGuid();

private:
    std::shared_ptr<PlayerIdSave> save_;
    std::shared_ptr<Orvane::Saves::ISaveScheduler> scheduler_;
};

// Install and login dates as local wall-clock readings.
struct DateDataSave : Orvane::Saves::SelfSaveableComponent<DateDataSave> {
    using DateTime = std::chrono::system_clock::time_point;
    // The unset date: a day the clock holds (it counts nanoseconds from 1970, so it
    // reaches back to 1677 only).
    static DateTime MinDateTime() { return std::chrono::sys_days{std::chrono::year{1700} / 1 / 1}; }

    DateTime CurrentLoginDate = MinDateTime();
    DateTime LastLoginDate = MinDateTime();
    DateTime InstallDate = MinDateTime();
    int DailyLoginStreak = 0;

    std::string SaveId() const override { return "CurrentDateSave"; }
    // Whole calendar days between the dates, without sign.
    int DaysAfterInstall() const;
    int DaysBetweenLogins() const;
    bool LoginInDifferentDay() const { return DaysBetweenLogins() > 0; }

    static int DaysBetween(DateTime a, DateTime b);
    template <class V>
    void Visit(V& v) {
        v("CurrentLoginDate", CurrentLoginDate);
        v("LastLoginDate", LastLoginDate);
        v("InstallDate", InstallDate);
        v("DailyLoginStreak", DailyLoginStreak);
    }
};

// Records the install date once and each start-up's login.
class DateDataCreator final : public Engine::Di::IInitializable {
public:
    using Inject = Engine::Di::Deps<DateDataSave, Orvane::Saves::ISaveScheduler, Engine::IClock>;
    DateDataCreator(std::shared_ptr<DateDataSave> save, std::shared_ptr<Orvane::Saves::ISaveScheduler> scheduler,
                    std::shared_ptr<Engine::IClock> clock)
        : save_(std::move(save)), scheduler_(std::move(scheduler)), clock_(std::move(clock)) {}

    Engine::Event<> OnInitialized;
    void Initialize() override;

private:
    std::shared_ptr<DateDataSave> save_;
    std::shared_ptr<Orvane::Saves::ISaveScheduler> scheduler_;
    std::shared_ptr<Engine::IClock> clock_;
};

}  // namespace Veltro::Granulo
