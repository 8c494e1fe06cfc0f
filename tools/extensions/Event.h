#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Veltro::Tools {

// A multicast callback. Handlers run synchronously in subscription order.
// A handler may unsubscribe, subscribe (runs from the next raise) or destroy
// the object that owns the event; the raise keeps its handlers alive.
template <class... Args>
class Event {
    struct Slot {
        std::function<void(Args...)> handler;
        std::uint64_t id = 0;
        bool live = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        int raising = 0;
        bool hasDead = false;

        void Compact() {
            if (raising > 0 || !hasDead) return;
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->live; });
            hasDead = false;
        }
    };

public:
    // Ends its subscription when destroyed or reset.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept
            : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                state_ = std::move(other.state_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset() {
            if (auto state = state_.lock()) {
                for (auto& slot : state->slots) {
                    if (slot->id == id_ && slot->live) {
                        slot->live = false;
                        state->hasDead = true;
                        break;
                    }
                }
                state->Compact();
            }
            state_.reset();
            id_ = 0;
        }
        explicit operator bool() const { return id_ != 0 && !state_.expired(); }

    private:
        friend class Event;
        Subscription(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<State> state_;
        std::uint64_t id_ = 0;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        slot->id = state_->nextId++;
        state_->slots.push_back(slot);
        return Subscription(state_, slot->id);
    }

    void Raise(Args... args) const {
        std::shared_ptr<State> state = state_;  // outlives the owner if a handler destroys it
        ++state->raising;
        const std::size_t count = state->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Slot> slot = state->slots[i];
            if (slot->live) slot->handler(args...);
        }
        --state->raising;
        state->Compact();
    }

    int ListenerCount() const {
        int n = 0;
        for (const auto& slot : state_->slots) n += slot->live ? 1 : 0;
        return n;
    }

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Veltro::Tools
