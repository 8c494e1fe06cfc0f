#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/di/TypeName.h"

namespace Engine {

using SubscriptionToken = std::uint64_t;

// Misuse of a signal bus: an undeclared signal, a second declaration, an unknown token.
class SignalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// The handlers of one declared signal type.
class SignalSlot {
public:
    struct Handler {
        SubscriptionToken token = 0;
        std::function<void(const void*)> call;
        bool active = true;
    };

    SubscriptionToken Add(std::function<void(const void*)> call);
    bool Remove(SubscriptionToken token);
    // Handlers subscribed during the fire wait for the next one; removed ones are skipped.
    void Fire(const void* signal);

private:
    std::vector<std::shared_ptr<Handler>> handlers_;
    SubscriptionToken nextToken_ = 1;
};

}  // namespace detail

// Ends its subscription when destroyed; harmless once the bus is gone.
class [[nodiscard]] SignalSubscription {
public:
    SignalSubscription() = default;
    SignalSubscription(SignalSubscription&& other) noexcept = default;
    SignalSubscription& operator=(SignalSubscription&& other) noexcept;
    SignalSubscription(const SignalSubscription&) = delete;
    SignalSubscription& operator=(const SignalSubscription&) = delete;
    ~SignalSubscription() { Reset(); }

    void Reset();
    SubscriptionToken Token() const { return token_; }
    explicit operator bool() const { return token_ != 0 && !slot_.expired(); }

private:
    friend class SignalBus;
    SignalSubscription(std::weak_ptr<detail::SignalSlot> slot, SubscriptionToken token)
        : slot_(std::move(slot)), token_(token) {}

    std::weak_ptr<detail::SignalSlot> slot_;
    SubscriptionToken token_ = 0;
};

// Synchronous signals of one container. A signal declared on an ancestor's bus is
// fired on, and subscribed to, that ancestor's bus. Handlers run in subscription
// order and may subscribe, unsubscribe or destroy the bus while it fires.
class SignalBus {
public:
    explicit SignalBus(std::shared_ptr<SignalBus> parent = nullptr) : parent_(std::move(parent)) {}
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    const std::shared_ptr<SignalBus>& Parent() const { return parent_; }

    template <class S>
    void DeclareSignal() {
        if (!slots_.emplace(std::type_index(typeid(S)), std::make_shared<detail::SignalSlot>()).second)
            throw SignalError("Signal '" + Di::TypeName<S>() + "' is already declared");
    }

    // Declared here or on an ancestor.
    template <class S>
    bool IsDeclared() const {
        return Find(std::type_index(typeid(S))) != nullptr;
    }

    template <class S>
    void Fire(const S& signal) {
        Require<S>("Fired undeclared signal")->Fire(&signal);
    }
    template <class S>
    void Fire() {
        Fire(S{});
    }

    // The handler takes `const S&` or nothing.
    template <class S, class F>
    SignalSubscription Subscribe(F handler) {
        auto slot = Require<S>("Subscribed to undeclared signal");
        return SignalSubscription(slot, slot->Add(Wrap<S>(std::move(handler))));
    }

    // Ends the subscription with this token; an unknown token is an error.
    template <class S>
    void Unsubscribe(SubscriptionToken token) {
        if (!TryUnsubscribe<S>(token))
            throw SignalError("Unsubscribed from signal '" + Di::TypeName<S>() +
                              "' with a token that is not subscribed");
    }
    template <class S>
    bool TryUnsubscribe(SubscriptionToken token) {
        auto slot = Require<S>("Unsubscribed from undeclared signal");
        return slot->Remove(token);
    }

    // A handler the bus itself owns for its whole life (a command bound to a signal).
    template <class S, class F>
    void Bind(F handler) {
        owned_.push_back(Subscribe<S>(std::move(handler)));
    }

private:
    std::shared_ptr<detail::SignalSlot> Find(std::type_index type) const;

    template <class S>
    std::shared_ptr<detail::SignalSlot> Require(const char* what) const {
        auto slot = Find(std::type_index(typeid(S)));
        if (!slot) throw SignalError(std::string(what) + " '" + Di::TypeName<S>() + "'");
        return slot;
    }

    template <class S, class F>
    static std::function<void(const void*)> Wrap(F handler) {
        if constexpr (std::is_invocable_v<F&, const S&>) {
            return [h = std::move(handler)](const void* s) mutable { h(*static_cast<const S*>(s)); };
        } else {
            static_assert(std::is_invocable_v<F&>, "a signal handler takes `const S&` or nothing");
            return [h = std::move(handler)](const void*) mutable { h(); };
        }
    }

    std::shared_ptr<SignalBus> parent_;
    std::unordered_map<std::type_index, std::shared_ptr<detail::SignalSlot>> slots_;
    std::vector<SignalSubscription> owned_;
};

}  // namespace Engine
