/*
 * Keeps the ordered handlers of each signal and the move-only handle that ends a subscription.
 * Firing and subscribing both reach a slot through a lookup by type that starts at this bus and
 * climbs to its ancestors, so the nearest declaration wins. Handles hold their slot weakly, so a
 * reset after the slot is gone does nothing.
 */
#include "platform/signals/SignalBus.h"

#include <algorithm>

namespace Engine {
namespace detail {

SubscriptionToken SignalSlot::Add(std::function<void(const void*)> call) {
    auto handler = std::make_shared<Handler>();
    handler->token = nextToken_++;
    handler->call = std::move(call);
    handlers_.push_back(handler);
    return handler->token;
}

bool SignalSlot::Remove(SubscriptionToken token) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [token](const std::shared_ptr<Handler>& h) { return h->token == token; });
    if (it == handlers_.end()) return false;
    (*it)->active = false;
    // Erasing alone would not stop a Fire in progress, which walks its own copy of the list; the
    // cleared flag is shared with that copy.
    handlers_.erase(it);
    return true;
}

void SignalSlot::Fire(const void* signal) {
    // The copy keeps the handlers (and, through the caller, the slot) alive while they run.
    const auto handlers = handlers_;
    for (const auto& handler : handlers)
        if (handler->active) handler->call(signal);
}

}  // namespace detail

SignalSubscription& SignalSubscription::operator=(SignalSubscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far must end first, or its handler would stay with no handle to
        // remove it.
        Reset();
        slot_ = std::move(other.slot_);
        token_ = other.token_;
        other.token_ = 0;
    }
    return *this;
}

void SignalSubscription::Reset() {
    if (auto slot = slot_.lock()) slot->Remove(token_);
    slot_.reset();
    token_ = 0;
}

std::shared_ptr<detail::SignalSlot> SignalBus::Find(std::type_index type) const {
    for (const SignalBus* bus = this; bus; bus = bus->parent_.get()) {
        auto it = bus->slots_.find(type);
        if (it != bus->slots_.end()) return it->second;
    }
    return nullptr;
}

}  // namespace Engine
