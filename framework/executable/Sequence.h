#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/executable/Executable.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace Orvane::Executable {

// Builds a chain of awaitable steps. Each step starts when the step before it has
// completed (at once when that one already has); a faulted step faults every later
// one. Joined functions form a group that starts together and is closed by the next
// Append, AppendDelay, Skip or EndSequence.
//
// Append and Join take a callable returning Task<void> (awaited), returning nothing
// (an action), or, for Append, returning anything else (called, result ignored).
class BaseSequence {
public:
    using StepFunction = std::function<Engine::Task<void>()>;
    using Seconds = std::chrono::duration<double>;

    // Delays end with the owner when one is given.
    explicit BaseSequence(Engine::CancellationToken owner = {});
    virtual ~BaseSequence() = default;
    BaseSequence(const BaseSequence&) = delete;
    BaseSequence& operator=(const BaseSequence&) = delete;

    template <class F>
    BaseSequence& Append(F function) {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_same_v<R, Engine::Task<void>>) {
            return AppendFunction(StepFunction(std::move(function)));
        } else if constexpr (std::is_void_v<R>) {
            return AppendAction(std::function<void()>(std::move(function)));
        } else {
            return AppendIgnoringResult(std::function<void()>([f = std::move(function)]() mutable { (void)f(); }));
        }
    }
    template <class F>
    BaseSequence& Join(F function) {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_same_v<R, Engine::Task<void>>) {
            return JoinFunction(StepFunction(std::move(function)));
        } else {
            static_assert(std::is_void_v<R>, "Join takes a callable returning Task<void> or nothing");
            return JoinAction(std::function<void()>(std::move(function)));
        }
    }
    // Scaled game time, checked at update timing.
    BaseSequence& AppendDelay(Seconds amount);
    BaseSequence& JoinDelay(Seconds amount);
    // Starts the function's task without waiting for it.
    BaseSequence& Skip(StepFunction function);

    // Steps that test the flag afterwards finish without their work.
    void Cancel() { state_->cancelled = true; }
    // Clears the flag and starts a new chain; the join group stays.
    void Reset();
    // Closes the join group; the task of the last step.
    Engine::Task<void> EndSequence();

    bool IsCancelled() const { return state_->cancelled; }
    void SetIsCancelled(bool cancelled) { state_->cancelled = cancelled; }

protected:
    void TryEndJoins();
    const Engine::Task<void>& CurrentTask() const { return currentTask_; }

private:
    struct State {
        bool cancelled = false;
    };

    BaseSequence& AppendFunction(StepFunction function);
    BaseSequence& AppendAction(std::function<void()> action);
    BaseSequence& AppendIgnoringResult(std::function<void()> call);
    BaseSequence& JoinFunction(StepFunction function);
    BaseSequence& JoinAction(std::function<void()> action);
    StepFunction DelayFunction(Seconds amount) const;

    std::shared_ptr<State> state_;
    Engine::CancellationToken owner_;
    Engine::Task<void> currentTask_;
    std::vector<StepFunction> funcsForJoin_;
};

// A sequence run as a command: Execute resets the chain, lets RunAll add the steps,
// closes the join group and returns the chain's task.
template <class... Ts>
class Sequence : public BaseSequence, public IExecutable<Ts...> {
public:
    using BaseSequence::BaseSequence;

    Engine::Task<void> Execute(Ts... args) final {
        Reset();
        RunAll(std::move(args)...);
        TryEndJoins();
        return CurrentTask();
    }

protected:
    virtual void RunAll(Ts... args) = 0;
};

}  // namespace Orvane::Executable
