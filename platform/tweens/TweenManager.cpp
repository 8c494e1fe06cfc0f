/*
 * Pools tweens in records, addressed by index and generation, and moves them frame by frame. Tick
 * walks the root tweens, Advance adds the frame's time, and Render turns the total into a loop and
 * a local time for the plugin or, in a sequence, for the children through RenderRange and
 * GotoChild. Setters and callbacks may kill or create tweens in the middle of this, so Valid is
 * checked again after them. While busy_ is above zero a killed record keeps its plugin, and
 * EndBusy frees the slot when the outermost operation is over.
 */
#include "platform/tweens/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {

constexpr float Epsilon = 1e-6f;
// Never reset, so that handles from an earlier manager never match.
std::uint32_t lastGeneration = 0;

std::unique_ptr<TweenManager>& Instance() {
    static std::unique_ptr<TweenManager> instance;
    return instance;
}

// A sequence needs children of finite length, so endless loops (-1) and 0 become 1, while 3 stays
// 3.
int LoopsInSequence(int loops) { return loops < 1 ? 1 : loops; }

}  // namespace

TweenManager& TweenManager::Current() {
    auto& instance = Instance();
    if (!instance || instance->attachment_.IsStale()) {
        // The new manager is in place before the old one is destroyed, so code run by that
        // teardown finds the new one through Find.
        auto old = std::move(instance);
        instance = std::make_unique<TweenManager>();
        old.reset();
    }
    return *instance;
}

TweenManager::Record* TweenManager::Find(const Tween& tween) {
    auto& instance = Instance();
    if (!instance || !instance->Valid(tween.index_, tween.generation_)) return nullptr;
    return &instance->records_[tween.index_];
}

void TweenManager::Shutdown() {
    auto old = std::move(Instance());
    old.reset();
}

TweenManager::TweenManager() {
    auto& loop = attachment_.Reattach();
    attachment_.Keep(loop.Add(LoopPhase::Update, LoopOrder::Tweens, [this] { Tick(); }));
    roots_.reserve(64);
    free_.reserve(64);
    pendingFree_.reserve(64);
}

TweenManager::~TweenManager() {
    // Frames awaiting a tween nobody will tick again.
    std::vector<std::coroutine_handle<>> frames;
    for (auto& r : records_) {
        if (!r.alive) continue;
        r.alive = false;
        for (auto* w : r.waiters) w->Abandon(frames);
        r.waiters.clear();
    }
    for (auto h : frames) h.destroy();
}

bool TweenManager::Valid(std::uint32_t index, std::uint32_t generation) const {
    return index < records_.size() && records_[index].alive && records_[index].generation == generation;
}

Tween TweenManager::Create(std::unique_ptr<Detail::TweenPlugin> plugin, float duration, bool sequence) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        // Growing a deque at its end leaves references to its elements valid, so a Record& can be
        // held while a callback creates tweens.
        records_.emplace_back();
    }
    Record& r = records_[index];
    // A reused slot still holds its last tween's settings, so the lines below reset it, and the
    // new generation makes old handles fail Valid.
    r.generation = ++lastGeneration;
    r.self = index;
    r.alive = true;
    r.playing = true;
    r.started = r.completedOnce = r.unscaled = r.relative = r.hasTarget = false;
    r.autoKill = true;
    r.isSequence = sequence;
    r.parent = None;
    r.createdFrame = Time::frameCount();
    r.delay = r.delayElapsed = r.position = 0.0f;
    r.duration = std::max(0.0f, duration);
    r.loops = 1;
    r.loopType = LoopType::Restart;
    r.ease = sequence ? EaseType::Linear : Ease::Default;
    r.target = {};
    r.plugin = std::move(plugin);
    r.items.clear();
    r.lastInsert = 0.0f;
    // A time before 0 lets the first step include callbacks placed at 0; loop -1 means nothing was
    // rendered yet.
    r.seqTime = -1.0f;
    r.seqLoop = -1;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.onKill = nullptr;
    r.waiters.clear();
    roots_.emplace_back(index, r.generation);
    return Tween(index, r.generation);
}

void TweenManager::Release(Record& r, std::uint32_t index) {
    r.alive = false;
    if (busy_ > 0) {
        pendingFree_.push_back(index);
        return;
    }
    r.plugin.reset();
    r.items.clear();
    r.onUpdate = r.onComplete = r.onKill = nullptr;
    r.target = {};
    free_.push_back(index);
}

void TweenManager::EndBusy() {
    // A Kill inside Tick takes busy_ from 1 to 2 and back, so the slots are freed at the end of
    // Tick, not under its feet.
    if (--busy_ > 0) return;
    for (auto index : pendingFree_) {
        Record& r = records_[index];
        r.plugin.reset();
        r.items.clear();
        r.onUpdate = r.onComplete = r.onKill = nullptr;
        r.target = {};
        free_.push_back(index);
    }
    pendingFree_.clear();
}

// Children die first, without their onKill, but their waiters are resumed like those of the tween
// itself. The record is already dead when onKill runs, so a Kill of it from inside returns at
// once.
void TweenManager::Kill(Record& r, bool callbacks) {
    if (!r.alive) return;
    ++busy_;
    for (auto& item : r.items) {
        if (item.index != None && Valid(item.index, item.generation)) Kill(records_[item.index], false);
    }
    auto onKill = std::move(r.onKill);
    auto waiters = std::move(r.waiters);
    r.waiters.clear();
    Release(r, r.self);
    if (callbacks && onKill) onKill();
    for (auto* w : waiters) w->Resume();
    EndBusy();
}

// Jumps to the end, skipping what is left of the delay and the tween's own onUpdate. A sequence's
// child is left alone, since the sequence sets its time.
void TweenManager::Complete(Record& r) {
    if (!r.alive || r.parent != None) return;
    ++busy_;
    const auto self = r.self, generation = r.generation;
    if (!r.started) Startup(r);
    if (r.loops >= 0) r.position = FullDuration(r);
    else if (r.duration > 0.0f) {
        // The end of the running loop, or of the next one when this one runs backwards.
        float loops = std::max(1.0f, std::ceil(r.position / r.duration));
        // With duration 2 and position 2.5, two loops give position 4; Yoyo would be back at its
        // start there, so it takes a third and ends at 6.
        if (r.loopType == LoopType::Yoyo && static_cast<int>(loops) % 2 == 0) loops += 1.0f;
        r.position = r.duration * loops;
    }
    if (Valid(self, generation)) Render(r, r.position, true);
    if (Valid(self, generation)) {
        r.completedOnce = true;
        if (r.autoKill) {
            auto onComplete = std::move(r.onComplete);
            if (onComplete) onComplete();
        } else if (r.onComplete) {
            r.onComplete();
        }
    }
    if (Valid(self, generation)) {
        // An onComplete that called Restart has cleared completedOnce, and such a tween plays on
        // unless it has auto-kill.
        if (r.autoKill) Kill(r, true);
        else if (r.completedOnce) Park(r);
    }
    EndBusy();
}

void TweenManager::Park(Record& r) {
    r.playing = false;
    auto waiters = std::move(r.waiters);
    r.waiters.clear();
    for (auto* w : waiters) w->Resume();
}

// Started and completed flags of a sequence's children go, so they start again
// (and take their start values) when the sequence reaches them.
void TweenManager::ForgetStart(Record& r) {
    r.started = false;
    r.completedOnce = false;
    r.position = 0.0f;
    r.delayElapsed = 0.0f;
    r.seqTime = -1.0f;
    r.seqLoop = -1;
    for (auto& item : r.items) {
        if (item.index != None && Valid(item.index, item.generation)) ForgetStart(records_[item.index]);
    }
}

void TweenManager::Restart(Record& r) {
    if (!r.alive || r.parent != None) return;
    ForgetStart(r);
    r.playing = true;
    // Tick skips a tween in its creation frame, so the replay begins with a later frame's delta.
    r.createdFrame = Time::frameCount();
    for (const auto& root : roots_) {
        if (root.first == r.self && root.second == r.generation) return;
    }
    roots_.emplace_back(r.self, r.generation);
}

void TweenManager::Adopt(Record& sequence, Record& child) {
    if (child.parent != None || child.started || &sequence == &child) {
        throw std::logic_error("A tween can join only one sequence, before it starts");
    }
    child.parent = sequence.self;
    child.loops = LoopsInSequence(child.loops);
}

float TweenManager::FullDuration(const Record& r) const {
    if (r.loops < 0) return std::numeric_limits<float>::infinity();
    return r.duration * static_cast<float>(r.loops);
}

void TweenManager::Tick() {
    ++busy_;
    const auto frame = Time::frameCount();
    // The count is fixed up front and entries are copied, since callbacks can append to roots_ and
    // move its storage; new tweens wait for the next frame.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto [index, generation] = roots_[i];
        if (!Valid(index, generation)) continue;
        Record& r = records_[index];
        if (r.parent != None || !r.playing || r.createdFrame == frame) continue;
        // A cancelled target ends the tween without onKill; its waiters still resume.
        if (r.hasTarget && r.target.IsCancellationRequested()) {
            Kill(r, false);
            continue;
        }
        Advance(index, r.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    std::erase_if(roots_, [this](const auto& root) {
        return !Valid(root.first, root.second) || records_[root.first].parent != None;
    });
    EndBusy();
}

void TweenManager::Advance(std::uint32_t index, float dt) {
    Record& r = records_[index];
    const auto generation = r.generation;
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        // With delay 0.5, 0.4 elapsed and a frame of 0.3, the remaining 0.2 goes into the tween,
        // so no time is lost.
        dt = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
    }
    if (!r.started) Startup(r);
    if (!Valid(index, generation)) return;
    r.position += dt;
    const float full = FullDuration(r);
    const bool done = r.loops >= 0 && r.position >= full - Epsilon;
    if (done) r.position = full;
    Render(r, r.position, done);
    if (!Valid(index, generation)) return;
    CallUpdate(r);
    if (!done || !Valid(index, generation)) return;
    r.completedOnce = true;
    if (!r.autoKill) {
        if (r.onComplete) r.onComplete();
        if (Valid(index, generation) && r.completedOnce) Park(r);  // unless it restarted
        return;
    }
    auto onComplete = std::move(r.onComplete);
    if (onComplete) onComplete();
    if (Valid(index, generation)) Kill(r, true);
}

void TweenManager::CallUpdate(Record& r) {
    if (!r.onUpdate) return;
    // Moved to a local so the callback can replace onUpdate or kill the tween while it runs. It
    // goes back only if the same tween lives and no new callback was set.
    auto callback = std::move(r.onUpdate);
    const auto generation = r.generation;
    callback();
    if (r.alive && r.generation == generation && !r.onUpdate) r.onUpdate = std::move(callback);
}

void TweenManager::Startup(Record& r) {
    r.started = true;
    if (r.plugin) r.plugin->Startup(r.relative);
}

// Maps the time over the loops to one loop: duration 2 and position 3.5 give loop 1 and local 1.5,
// which Yoyo plays backwards as 0.5.
void TweenManager::Render(Record& r, float position, bool atEnd) {
    const float d = r.duration;
    int loop = 0;
    float local = d;
    if (atEnd) {
        // At position 6 with duration 2 and 3 loops, a plain floor would give loop 3 at local 0,
        // the start; this picks loop 2 at its full length.
        loop = r.loops >= 0 ? std::max(0, r.loops - 1)
                            : (d > 0.0f ? std::max(0, Mathf::CeilToInt(position / d - Epsilon) - 1) : 0);
    } else if (d > 0.0f) {
        loop = Mathf::FloorToInt(position / d);
        local = position - static_cast<float>(loop) * d;
        if (r.loops >= 0 && loop >= r.loops) {
            loop = r.loops - 1;
            local = d;
        }
    }
    const bool backward = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float at = backward ? d - local : local;
    if (!r.isSequence) {
        // Incremental passes the loop as an offset: from 0 to 10, with an eased value of 0.5 in
        // loop 2, a ValuePlugin sets 25.
        if (r.plugin) r.plugin->Apply(at, d, r.ease, r.loopType == LoopType::Incremental ? loop : 0);
        return;
    }
    const float eased = d > 0.0f ? Ease::Evaluate(r.ease, at / d) * d : 0.0f;
    RenderSequence(r, eased, loop);
}

void TweenManager::RenderSequence(Record& r, float t, int loop) {
    const auto self = r.self, generation = r.generation;
    if (r.seqLoop < 0) {
        RenderRange(r, -1.0f, t);
    } else if (loop == r.seqLoop) {
        RenderRange(r, r.seqTime, t);
    } else {
        const bool wasBackward = r.loopType == LoopType::Yoyo && r.seqLoop % 2 == 1;
        // The old loop is played out to where it ends: 0 for a backward Yoyo loop, else the
        // duration. Yoyo turns round at that edge, while the other types rewind and start from
        // before 0.
        const float edge = wasBackward ? 0.0f : r.duration;
        RenderRange(r, r.seqTime, edge);
        if (!Valid(self, generation)) return;
        if (r.loopType == LoopType::Yoyo) {
            RenderRange(r, edge, t);
        } else {
            Rewind(r);
            RenderRange(r, -1.0f, t);
        }
    }
    if (!Valid(self, generation)) return;
    r.seqTime = t;
    r.seqLoop = loop;
}

void TweenManager::RenderRange(Record& r, float from, float to) {
    const auto self = r.self, generation = r.generation;
    const bool forward = to >= from;
    for (std::size_t i = 0; i < r.items.size(); ++i) {
        if (!Valid(self, generation)) return;
        const float start = r.items[i].start;
        const auto index = r.items[i].index, childGeneration = r.items[i].generation;
        if (index == None) {
            // Callbacks fire going forward, for times after the old position and up to the new
            // one: a callback at 1 fires in the step 0.5 to 1, not again in 1 to 1.5.
            if (forward && from < start && start <= to && r.items[i].callback) r.items[i].callback();
            continue;
        }
        if (!Valid(index, childGeneration)) continue;
        Record& c = records_[index];
        const float full = c.delay + c.duration * static_cast<float>(c.loops);
        const float end = start + full;
        if (forward) {
            if (to < start || from > end) continue;
            GotoChild(c, std::min(to - start, full));
        } else {
            // Going back, a child that has not started has no value to restore; one that is passed
            // lands on 0, its start.
            if (to > end || from < start || !c.started) continue;
            GotoChild(c, std::max(to - start, 0.0f));
        }
    }
}

// Goes from last to first, so where children share a value the earliest one sets it last. The
// started flag stays, so the next loop keeps the start values.
void TweenManager::Rewind(Record& r) {
    for (std::size_t i = r.items.size(); i-- > 0;) {
        const auto index = r.items[i].index;
        if (index == None || !Valid(index, r.items[i].generation)) continue;
        Record& c = records_[index];
        if (!c.started || (c.hasTarget && c.target.IsCancellationRequested())) continue;
        if (c.isSequence) Rewind(c);
        c.position = 0.0f;
        c.seqTime = -1.0f;
        c.seqLoop = -1;
        if (!c.isSequence) Render(c, 0.0f, false);
        c.completedOnce = false;
    }
}

void TweenManager::GotoChild(Record& c, float position) {
    if (c.hasTarget && c.target.IsCancellationRequested()) return;
    const auto self = c.self, generation = c.generation;
    float local = position - c.delay;
    if (local < 0.0f) {
        // Still in the delay: an unstarted child is left untouched, a started one goes back to its
        // start.
        if (!c.started) return;
        local = 0.0f;
    }
    if (!c.started) Startup(c);
    if (!Valid(self, generation)) return;
    const float full = c.duration * static_cast<float>(c.loops);
    local = std::min(local, full);
    const bool atEnd = local >= full - Epsilon;
    c.position = local;
    Render(c, local, atEnd);
    if (!Valid(self, generation)) return;
    CallUpdate(c);
    if (!Valid(self, generation)) return;
    // The flag keeps a later step at the end from calling onComplete again; Rewind clears it for
    // the next loop.
    if (atEnd && !c.completedOnce) {
        c.completedOnce = true;
        if (c.onComplete) c.onComplete();
    }
}

}  // namespace Engine
