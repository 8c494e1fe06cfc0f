#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// The phases of one frame, in the order the App runs them. FixedUpdate runs
// zero or more times per frame.
enum class LoopPhase { Input, FixedUpdate, Update, LateUpdate, Render, EndOfFrame };

// Orders inside a phase: components first, then tasks and routines, then the rest.
namespace LoopOrder {
inline constexpr int Components = 0;
inline constexpr int Tasks = 100;
inline constexpr int Physics = 200;
inline constexpr int Tweens = 200;
inline constexpr int Tickables = 300;
}  // namespace LoopOrder

// Callbacks per loop phase. Callbacks may add or remove callbacks while a phase
// runs: an added one runs from the next run of its phase, a removed one never again.
class PlayerLoop {
public:
    using Callback = std::function<void()>;

    // Removes its callback when destroyed.
    class Handle {
    public:
        Handle() = default;
        Handle(Handle&&) noexcept = default;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();
        void Reset();
        explicit operator bool() const { return entry_ != nullptr; }

    private:
        friend class PlayerLoop;
        struct Entry;
        explicit Handle(std::shared_ptr<Entry> e) : entry_(std::move(e)) {}
        std::shared_ptr<Entry> entry_;
    };

    PlayerLoop();
    ~PlayerLoop();
    PlayerLoop(const PlayerLoop&) = delete;
    PlayerLoop& operator=(const PlayerLoop&) = delete;

    [[nodiscard]] Handle Add(LoopPhase phase, int order, Callback callback);
    // Unique for every loop ever made, so services can tell a new loop at an old address.
    std::uint64_t Serial() const { return serial_; }
    void Run(LoopPhase phase);

    // The loop of the running App; tasks, tweens and routines attach to it.
    static PlayerLoop* Current();
    static void SetCurrent(PlayerLoop* loop);

private:
    struct Phase;
    std::unique_ptr<Phase[]> phases_;
    std::uint64_t serial_;
};

}  // namespace Engine
