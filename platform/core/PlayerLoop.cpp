/*
 * Runs registered callbacks phase by phase, sorted by order and then by registration. A handle and
 * its phase share one entry: resetting the handle only marks the entry as removed, and a later Run
 * erases it. The dirty flag tells Run that its list needs this cleaning and sorting first.
 */
#include "platform/core/PlayerLoop.h"

#include <algorithm>

namespace Engine {

struct PlayerLoop::Handle::Entry {
    int order = 0;
    std::uint64_t sequence = 0;
    Callback callback;
    bool removed = false;
};

struct PlayerLoop::Phase {
    std::vector<std::shared_ptr<Handle::Entry>> entries;
    // A member rather than a local, so its storage is reused from run to run.
    std::vector<std::shared_ptr<Handle::Entry>> running;
    bool dirty = false;
};

namespace {
// Has to equal the number of LoopPhase values, which index the phase array.
constexpr int PhaseCount = 6;
PlayerLoop* current = nullptr;
std::uint64_t nextSequence = 0;
std::uint64_t nextSerial = 1;
}  // namespace

PlayerLoop::Handle& PlayerLoop::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        Reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

PlayerLoop::Handle::~Handle() { Reset(); }

void PlayerLoop::Handle::Reset() {
    if (entry_) {
        // The callback itself is freed when the phase drops the entry: it may be running now.
        entry_->removed = true;
        entry_.reset();
    }
}

PlayerLoop::PlayerLoop() : phases_(std::make_unique<Phase[]>(PhaseCount)), serial_(nextSerial++) {}

PlayerLoop::~PlayerLoop() {
    // Another loop may have become current since; that one is left in place.
    if (current == this) current = nullptr;
}

PlayerLoop::Handle PlayerLoop::Add(LoopPhase phase, int order, Callback callback) {
    auto entry = std::make_shared<Handle::Entry>();
    entry->order = order;
    entry->sequence = nextSequence++;
    entry->callback = std::move(callback);
    auto& p = phases_[static_cast<int>(phase)];
    p.entries.push_back(entry);
    p.dirty = true;
    return Handle(std::move(entry));
}

void PlayerLoop::Run(LoopPhase phase) {
    auto& p = phases_[static_cast<int>(phase)];
    if (p.dirty) {
        std::erase_if(p.entries, [](const auto& e) { return e->removed; });
        std::stable_sort(p.entries.begin(), p.entries.end(), [](const auto& a, const auto& b) {
            return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
        });
        p.dirty = false;
    }
    // Run over a snapshot so that callbacks may add or remove entries.
    p.running.assign(p.entries.begin(), p.entries.end());
    bool sawRemoved = false;
    for (auto& e : p.running) {
        // Removed since the last cleaning, perhaps by a callback earlier in this run.
        if (e->removed) {
            sawRemoved = true;
            continue;
        }
        e->callback();
    }
    p.running.clear();
    if (sawRemoved) p.dirty = true;
    // Catches entries removed after their turn, such as a callback that ended itself; without this
    // scan they would be dropped one run later.
    for (auto& e : p.entries) {
        if (e->removed) {
            p.dirty = true;
            break;
        }
    }
}

PlayerLoop* PlayerLoop::Current() { return current; }
void PlayerLoop::SetCurrent(PlayerLoop* loop) { current = loop; }

}  // namespace Engine
