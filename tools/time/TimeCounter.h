#pragma once
#include <memory>

#include "platform/di/Container.h"
#include "tools/time/TickManager.h"

namespace Veltro::Tools {

// A stopwatch of unscaled frame time with pause and resume.
class ITimeCounter {
public:
    virtual ~ITimeCounter() = default;
    virtual float Time() const = 0;
    virtual bool IsPaused() const = 0;
    // Zeroes and resumes.
    virtual void Init() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

// Runs from construction: it registers with the tick manager at once and counts every
// frame's unscaled delta while not paused. Bind ITimeCounter to it as transient.
class TimeCounter final : public ITimeCounter, public Engine::Di::ITickable {
public:
    using Inject = Engine::Di::Deps<ITickManager>;
    explicit TimeCounter(std::shared_ptr<ITickManager> tickManager, bool isUnscaled = true);

    float Time() const override { return time_; }
    bool IsPaused() const override { return isPaused_; }
    // Kept for the binding; the count is always unscaled.
    bool IsUnscaled() const { return isUnscaled_; }
    void Init() override;
    void Pause() override { isPaused_ = true; }
    void Resume() override { isPaused_ = false; }
    void Tick() override;

private:
    float time_ = 0.0f;
    bool isPaused_ = false;
    bool isUnscaled_;
    std::shared_ptr<ITickManager> tickManager_;
    TickRegistration registration_;
};

}  // namespace Veltro::Tools
