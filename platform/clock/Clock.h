#pragma once
#include <atomic>
#include <chrono>

namespace Engine {

// A moment with the local time zone's offset from UTC at that moment.
struct LocalDateTime {
    std::chrono::system_clock::time_point utc;
    std::chrono::seconds utcOffset{0};

    // The wall-clock reading: utc + utcOffset.
    std::chrono::local_time<std::chrono::system_clock::duration> Local() const {
        return std::chrono::local_time<std::chrono::system_clock::duration>(utc.time_since_epoch() + utcOffset);
    }
};

// Wall clocks of the game, injectable so that date logic can be tested.
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    virtual LocalDateTime LocalNow() const = 0;
    // Seconds of real time since the clock started; never goes back.
    virtual double RealtimeSinceStartup() const = 0;
};

// The machine's clocks. A settable offset moves UtcNow and LocalNow (not the real time)
// for trying out day changes by hand.
class SystemClock final : public IClock {
public:
    SystemClock();

    std::chrono::system_clock::time_point UtcNow() const override;
    LocalDateTime LocalNow() const override;
    double RealtimeSinceStartup() const override;

    void SetOffset(std::chrono::system_clock::duration offset);
    std::chrono::system_clock::duration Offset() const;

    // The time zone's offset from UTC at a moment (localtime_r).
    static std::chrono::seconds UtcOffsetAt(std::chrono::system_clock::time_point utc);

private:
    std::chrono::steady_clock::time_point start_;
    std::atomic<std::chrono::system_clock::duration::rep> offset_{0};
};

// A clock that moves only when told to.
class TestClock final : public IClock {
public:
    explicit TestClock(std::chrono::system_clock::time_point utc = std::chrono::sys_days{std::chrono::year{2024} / 1 / 1},
                       std::chrono::seconds utcOffset = std::chrono::seconds{0})
        : utc_(utc), utcOffset_(utcOffset) {}

    std::chrono::system_clock::time_point UtcNow() const override { return utc_; }
    LocalDateTime LocalNow() const override { return {utc_, utcOffset_}; }
    double RealtimeSinceStartup() const override { return realtime_; }

    void SetUtcNow(std::chrono::system_clock::time_point utc) { utc_ = utc; }
    void SetUtcOffset(std::chrono::seconds offset) { utcOffset_ = offset; }
    // Moves the wall clock and the real time together; a negative step moves only the wall clock.
    void Advance(std::chrono::system_clock::duration step);

private:
    std::chrono::system_clock::time_point utc_;
    std::chrono::seconds utcOffset_;
    double realtime_ = 0.0;
};

}  // namespace Engine
