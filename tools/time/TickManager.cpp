#include "tools/time/TickManager.h"

#include <algorithm>

namespace Veltro::Tools {

TickRegistration& TickRegistration::operator=(TickRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void TickRegistration::Reset() {
    if (entry_) entry_->removed = true;
    entry_.reset();
}

TickRegistration TickManager::Add(Engine::Di::ITickable& tickable) {
    if (ticking_ == 0) std::erase_if(entries_, [](const auto& e) { return e->removed; });
    auto entry = std::make_shared<TickRegistration::Entry>();
    entry->target = &tickable;
    entries_.push_back(entry);
    return TickRegistration(std::move(entry));
}

void TickManager::Tick() {
    // A tick may add or end registrations: while ticking the list only grows, and what
    // was added during the walk waits for the next tick.
    struct Walk {
        int& depth;
        explicit Walk(int& d) : depth(d) { ++depth; }
        ~Walk() { --depth; }
    } walk(ticking_);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TickRegistration::Entry& entry = *entries_[i];
        if (!entry.removed) entry.target->Tick();
    }
}

std::size_t TickManager::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
}

}  // namespace Veltro::Tools
