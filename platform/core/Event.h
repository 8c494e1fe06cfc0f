#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Ends its subscription when destroyed or reset.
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
    explicit operator bool() const { return slot_ != nullptr; }

private:
    std::shared_ptr<Slot> slot_;
};

// A multicast callback. Handlers may subscribe or unsubscribe while it is raised:
// a new handler is called from the next raise, a removed one never again.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] EventSubscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Entry>();
        slot->handler = std::move(handler);
        std::erase_if(entries_, [](const auto& e) { return e->removed; });
        entries_.push_back(slot);
        return EventSubscription(slot);
    }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->removed) e->handler(args...);
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->removed ? 0 : 1;
        return n;
    }

private:
    struct Entry : EventSubscription::Slot {
        Handler handler;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace Engine
