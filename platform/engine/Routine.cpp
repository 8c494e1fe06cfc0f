/*
 * Drives coroutines from the player loop: a started routine is resumed once at once, then parked
 * with its wait, and the Update or FixedUpdate pass resumes it when that wait is over. While a
 * start or a pass is on the stack, passDepth_ is above zero and entries are only marked stopped.
 * Compact erases them once the depth is back at zero, so a routine may start or stop others, or
 * itself, from its own body.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

// The owner's life record is shared, so its alive flag can be read after the owner itself is gone.
// The owned flag is needed because a null owner is normal for a routine started without one.
struct RoutineRunner::Entry {
    std::uint64_t id = 0;
    std::shared_ptr<const ObjectLife> owner;
    bool owned = false;
    bool stopped = false;
    bool running = false;
    Routine routine;
    // What it waits for, and since when.
    int kind = 0;  // 0 next frame, 1 fixed step, 2 seconds
    std::int64_t frame = 0;
    std::uint64_t fixedStep = 0;
    double wakeTime = 0.0;
};

RoutineRunner::RoutineRunner(PlayerLoop& loop) {
    update_ = loop.Add(LoopPhase::Update, LoopOrder::Tasks, [this] { Pass(false); });
    fixed_ = loop.Add(LoopPhase::FixedUpdate, LoopOrder::Tasks, [this] {
        ++fixedSteps_;
        Pass(true);
    });
}

RoutineRunner::~RoutineRunner() = default;

RoutineHandle RoutineRunner::Start(const Object& owner, Routine routine) {
    return Add(owner.Life(), true, std::move(routine));
}

RoutineHandle RoutineRunner::Start(Routine routine) { return Add(nullptr, false, std::move(routine)); }

RoutineHandle RoutineRunner::Add(std::shared_ptr<const ObjectLife> owner, bool owned, Routine routine) {
    if (!routine.Valid() || (owned && !owner->alive)) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = std::move(owner);
    e->owned = owned;
    e->routine = std::move(routine);
    // The entry lives on the heap, so this reference holds even if the first part starts more
    // routines and the vector grows.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    const RoutineHandle handle{ref.id};
    // Keeps a Stop called from the first part from erasing the entry whose coroutine is still
    // running.
    ++passDepth_;
    const bool alive = Step(ref);
    --passDepth_;
    if (!alive) {
        // A routine that ends, throws or is stopped in its first part gives an empty handle.
        ref.stopped = true;
        if (passDepth_ == 0) Compact();
        return {};
    }
    return handle;
}

// Returns false when the routine finished, threw or was stopped while it ran. Exceptions end here,
// so the pass goes on with the other entries.
bool RoutineRunner::Step(Entry& e) {
    e.running = true;
    bool alive = false;
    try {
        alive = e.routine.Resume();
    } catch (const std::exception& ex) {
        Log::Exception(ex);
    } catch (...) {
        Log::Exception("Routine failed with an unknown exception");
    }
    e.running = false;
    if (alive && !e.stopped) Park(e);
    return alive && !e.stopped;
}

void RoutineRunner::Park(Entry& e) {
    const WaitInstruction& w = e.routine.Wait();
    // The kind is the variant's index, so the numbers tested in Pass depend on the order of types
    // in WaitInstruction.
    e.kind = static_cast<int>(w.index());
    e.frame = Time::frameCount();
    e.fixedStep = fixedSteps_;
    // At time 10.0 a wait of 0.5 gives 10.5, and the first Update at or past that time resumes the
    // routine.
    if (const auto* s = std::get_if<WaitForSeconds>(&w)) e.wakeTime = Time::time() + s->seconds;
}

void RoutineRunner::Pass(bool fixed) {
    ++passDepth_;
    // Routines started during the pass ran their first part already; leave them for later.
    const std::size_t count = entries_.size();
    const double now = Time::time();
    const std::int64_t frame = Time::frameCount();
    // Goes by index because Step may append entries and move the vector's storage; positions hold
    // because nothing is erased at this depth.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        if (e.owned && !e.owner->alive) {
            e.stopped = true;
            continue;
        }
        bool due = false;
        if (fixed) {
            // The counter goes up before the fixed pass, so a routine parked at step 7 is due at
            // step 8, and not twice within one step.
            due = e.kind == 1 && fixedSteps_ > e.fixedStep;
        } else if (e.kind == 0) {
            // A routine started earlier in frame 20 is not resumed by that frame's pass, only from
            // frame 21 on.
            due = frame > e.frame;
        } else if (e.kind == 2) {
            due = now >= e.wakeTime;
        }
        if (due && !Step(e)) e.stopped = true;
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineRunner::Compact() {
    std::erase_if(entries_, [](const auto& e) { return e->stopped || (e->owned && !e->owner->alive); });
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e->id == handle.id) e->stopped = true;
    }
    if (passDepth_ == 0) Compact();
}

void RoutineRunner::StopAll(const Object& owner) {
    const auto life = owner.Life();
    for (auto& e : entries_) {
        if (e->owned && e->owner == life) e->stopped = true;
    }
    if (passDepth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->id == handle.id && !e->stopped && (!e->owned || e->owner->alive);
    });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->stopped && (!e->owned || e->owner->alive);
    }));
}

}  // namespace Engine
