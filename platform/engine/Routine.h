#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/PlayerLoop.h"

namespace Engine {

// What a routine waits for before it is resumed.
struct WaitForNextFrame {};
struct WaitForFixedUpdate {};
// Seconds of scaled game time.
struct WaitForSeconds {
    float seconds = 0.0f;
};
using WaitInstruction = std::variant<WaitForNextFrame, WaitForFixedUpdate, WaitForSeconds>;

// A frame routine: a coroutine that yields wait instructions.
//     Engine::Routine Blink(Engine::ObjectRef<Image> image) {
//         for (;;) { image->Toggle(); co_yield Engine::WaitForSeconds{0.5f}; }
//     }
// Take parameters by value: the routine outlives the call that started it.
class Routine {
public:
    struct promise_type {
        WaitInstruction wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(WaitInstruction w) noexcept {
            wait = w;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs to the next yield. Returns false once finished; rethrows what the body threw.
    bool Resume() {
        if (Done()) return false;
        handle_.resume();
        if (auto error = handle_.promise().error) {
            handle_.promise().error = nullptr;
            std::rethrow_exception(error);
        }
        return !handle_.done();
    }
    const WaitInstruction& Wait() const { return handle_.promise().wait; }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Identifies a started routine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Steps routines from the player loop: per frame and per wait in Update, per fixed
// step in FixedUpdate (both at LoopOrder::Tasks). A routine with an owner stops when
// the owner is destroyed. A routine that throws is logged and stopped.
class RoutineRunner {
public:
    explicit RoutineRunner(PlayerLoop& loop);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine to its first yield at once, then as its waits say.
    RoutineHandle Start(const Object& owner, Routine routine);
    RoutineHandle Start(Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Object& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

private:
    struct Entry;
    RoutineHandle Add(std::shared_ptr<const ObjectLife> owner, bool owned, Routine routine);
    bool Step(Entry& e);
    void Park(Entry& e);
    void Pass(bool fixed);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t fixedSteps_ = 0;
    int passDepth_ = 0;
    PlayerLoop::Handle update_;
    PlayerLoop::Handle fixed_;
};

}  // namespace Engine
