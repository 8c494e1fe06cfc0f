#pragma once
#include "platform/core/Object.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
struct CallbackEntryBase {
    bool removed = false;
    bool hasOwner = false;
    std::shared_ptr<const ObjectLife> owner;
    bool Live() const { return !removed && (!hasOwner || (owner && owner->alive)); }
};
}  // namespace Detail

// Ends one callback subscription when destroyed or reset.
class InputSubscription {
public:
    InputSubscription() = default;
    explicit InputSubscription(std::weak_ptr<Detail::CallbackEntryBase> entry) : entry_(std::move(entry)) {}
    InputSubscription(InputSubscription&&) noexcept = default;
    InputSubscription& operator=(InputSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            entry_ = std::move(other.entry_);
        }
        return *this;
    }
    InputSubscription(const InputSubscription&) = delete;
    InputSubscription& operator=(const InputSubscription&) = delete;
    ~InputSubscription() { Reset(); }

    void Reset() {
        if (auto e = entry_.lock()) e->removed = true;
        entry_.reset();
    }
    // Leaves the callback subscribed after this handle goes.
    void Release() { entry_.reset(); }
    explicit operator bool() const {
        auto e = entry_.lock();
        return e && e->Live();
    }

private:
    std::weak_ptr<Detail::CallbackEntryBase> entry_;
};

// Callbacks invoked in subscription order. Subscribing allocates; invoking does not.
// A callback may subscribe or unsubscribe others while it runs: a new one runs from the
// next invocation, a removed one never again.
template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    [[nodiscard]] InputSubscription Add(Function fn) { return InputSubscription(Push(std::move(fn), nullptr, false)); }

    // Tied to an owner: the callback ends when the owner is destroyed.
    void Add(std::shared_ptr<const ObjectLife> owner, Function fn) { Push(std::move(fn), std::move(owner), true); }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Entry> e = entries_[i];
            if (!e->Live()) {
                dirty_ = true;
                continue;
            }
            e->fn(args...);
        }
        if (--depth_ == 0 && dirty_) {
            std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->Live(); });
            dirty_ = false;
        }
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->Live(); }));
    }

private:
    struct Entry : Detail::CallbackEntryBase {
        Function fn;
    };

    std::shared_ptr<Entry> Push(Function fn, std::shared_ptr<const ObjectLife> owner, bool hasOwner) {
        auto e = std::make_shared<Entry>();
        e->fn = std::move(fn);
        e->owner = std::move(owner);
        e->hasOwner = hasOwner;
        if (depth_ == 0) std::erase_if(entries_, [](const std::shared_ptr<Entry>& x) { return !x->Live(); });
        entries_.push_back(e);
        return e;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace Engine
