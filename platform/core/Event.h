#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Ends its subscription when destroyed or reset. One type for every event, so
// an owner can keep subscriptions of several events together.
class EventSubscription {
public:
    struct Slot {
        bool removed = false;
    };

    EventSubscription() = default;
    explicit EventSubscription(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
    EventSubscription(EventSubscription&&) noexcept = default;
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }

    void Reset() {
        if (slot_) slot_->removed = true;
        slot_.reset();
    }
    explicit operator bool() const { return slot_ != nullptr && !slot_->removed; }

private:
    std::shared_ptr<Slot> slot_;
};

// A multicast callback, raised synchronously in subscription order. A handler may
// subscribe (called from the next raise), unsubscribe (never called again) or
// destroy the object that owns the event: the raise keeps what it needs alive.
// Raising allocates nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Subscription = EventSubscription;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] EventSubscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        state_->Compact();
        state_->entries.push_back(entry);
        return EventSubscription(std::move(entry));
    }

    void Raise(Args... args) const {
        std::shared_ptr<State> state = state_;
        ++state->raising;
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Entry> entry = state->entries[i];
            if (!entry->removed) entry->handler(args...);
        }
        --state->raising;
    }
    void Invoke(Args... args) const { Raise(std::forward<Args>(args)...); }

    // True while a raise is calling its handlers.
    bool IsRaising() const { return state_->raising > 0; }

    int ListenerCount() const {
        int n = 0;
        for (const auto& e : state_->entries) n += e->removed ? 0 : 1;
        return n;
    }
    std::size_t Count() const { return static_cast<std::size_t>(ListenerCount()); }

private:
    struct Entry : EventSubscription::Slot {
        Handler handler;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        int raising = 0;
        void Compact() {
            if (raising == 0) std::erase_if(entries, [](const auto& e) { return e->removed; });
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Engine
