/*
 * Chains steps by wrapping each one in a coroutine that first awaits the task before it;
 * currentTask_ is the tail of that chain and each append replaces it. Joined functions gather in
 * funcsForJoin_ until TryEndJoins turns them into a single step. The cancel flag sits in a shared
 * State, so pending steps can read it without the sequence object.
 */
#include "framework/executable/Sequence.h"

#include <exception>

#include "platform/tasks/Awaiters.h"
#include "platform/tasks/WhenAll.h"

namespace Orvane::Executable {
namespace {

// Coroutines take everything by value: they outlive the call that added them.
template <class State>
Engine::Task<void> FunctionStep(Engine::Task<void> previous, std::shared_ptr<State> state,
                                BaseSequence::StepFunction function) {
    // Awaiting a faulted task rethrows here, so the function is skipped and the fault passes to
    // the next step.
    co_await previous;
    // Read after the wait, so a Cancel made while the previous step was running still stops this
    // one.
    if (state->cancelled) co_return;
    co_await function();
}

Engine::Task<void> ActionStep(Engine::Task<void> previous, std::function<void()> action) {
    co_await previous;
    action();
}

template <class State>
Engine::Task<void> CallStep(Engine::Task<void> previous, std::shared_ptr<State> state, std::function<void()> call) {
    co_await previous;
    if (state->cancelled) co_return;
    call();
}

Engine::Task<void> WaitSeconds(double seconds, Engine::CancellationToken owner) {
    co_await Engine::Delay(seconds, owner);
}

// A function that throws is a faulted task, so that the others of its group still start.
Engine::Task<void> Start(const BaseSequence::StepFunction& function) {
    try {
        return function();
    } catch (...) {
        return Engine::FromException(std::current_exception());
    }
}

}  // namespace

BaseSequence::BaseSequence(Engine::CancellationToken owner)
    : state_(std::make_shared<State>()), owner_(std::move(owner)) {}

BaseSequence& BaseSequence::AppendFunction(StepFunction function) {
    TryEndJoins();
    currentTask_ = FunctionStep(currentTask_, state_, std::move(function));
    return *this;
}

BaseSequence& BaseSequence::AppendAction(std::function<void()> action) {
    TryEndJoins();
    // The flag is tested when the action is added, not when it runs: a Cancel after this point
    // does not stop it.
    if (!state_->cancelled) currentTask_ = ActionStep(currentTask_, std::move(action));
    return *this;
}

BaseSequence& BaseSequence::AppendIgnoringResult(std::function<void()> call) {
    TryEndJoins();
    currentTask_ = CallStep(currentTask_, state_, std::move(call));
    return *this;
}

BaseSequence& BaseSequence::AppendDelay(Seconds amount) { return AppendFunction(DelayFunction(amount)); }

BaseSequence& BaseSequence::Skip(StepFunction function) {
    // Only the start is a step of the chain; the next step does not wait for the forgotten task.
    return AppendAction([function = std::move(function)] { Start(function).Forget(); });
}

BaseSequence& BaseSequence::JoinFunction(StepFunction function) {
    funcsForJoin_.push_back(std::move(function));
    return *this;
}

BaseSequence& BaseSequence::JoinAction(std::function<void()> action) {
    return JoinFunction([action = std::move(action)] {
        action();
        return Engine::CompletedTask();
    });
}

BaseSequence& BaseSequence::JoinDelay(Seconds amount) { return JoinFunction(DelayFunction(amount)); }

BaseSequence::StepFunction BaseSequence::DelayFunction(Seconds amount) const {
    // Captures the seconds and the token by value, so it does not need the sequence, and the time
    // counts from when the step runs, not from when it was added.
    return [seconds = amount.count(), owner = owner_] { return WaitSeconds(seconds, owner); };
}

void BaseSequence::TryEndJoins() {
    if (funcsForJoin_.empty()) return;
    std::vector<StepFunction> group = std::move(funcsForJoin_);
    // AppendFunction below calls TryEndJoins again; the list must be empty by then or the calls
    // would recurse.
    funcsForJoin_.clear();
    AppendFunction([group = std::move(group)] {
        std::vector<Engine::Task<void>> running;
        running.reserve(group.size());
        // With Join(a), Join(b), Append(c), a and b are started here one after the other, and c
        // waits for both.
        for (const auto& function : group) running.push_back(Start(function));
        return Engine::WhenAll(std::move(running));
    });
}

void BaseSequence::Reset() {
    state_->cancelled = false;
    currentTask_ = Engine::CompletedTask();
}

Engine::Task<void> BaseSequence::EndSequence() {
    TryEndJoins();
    return currentTask_;
}

}  // namespace Orvane::Executable
