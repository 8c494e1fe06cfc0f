/*
 * Turns calls on small handles into changes of the records that TweenManager keeps. A handle is an
 * index and a generation; methods look the record up with Find and do nothing when it is gone, so
 * chained calls stay valid after a tween has ended. New tweens wrap their getter and setter in a
 * plugin and go through Make. Sequences collect timed items and grow their duration until they
 * start, after which adding throws. Awaiters put their own address on the record's waiter list and
 * must take it off if their frame dies first.
 */
#include "platform/tweens/Tween.h"

#include <algorithm>

#include "platform/tweens/TweenManager.h"
#include "platform/tweens/ValuePlugin.h"

namespace Engine {

namespace {
// The shared body of the To overloads; V selects the plugin's value type.
template <class V>
Tween MakeValue(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
    return Tween::Make(std::make_unique<Detail::ValuePlugin<V>>(std::move(getter), std::move(setter), end), duration);
}
}  // namespace

Tween Tween::Make(std::unique_ptr<Detail::TweenPlugin> plugin, float duration) {
    return TweenManager::Current().Create(std::move(plugin), duration, false);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}

Tween& Tween::SetEase(EaseType ease) {
    if (auto* r = TweenManager::Find(*this)) r->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // A negative delay counts as none.
    if (auto* r = TweenManager::Find(*this)) r->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* r = TweenManager::Find(*this)) {
        // Any negative count becomes -1 for endless, and 0 becomes 1: -5 gives -1, 0 gives 1, 3
        // gives 3.
        r->loops = count < 0 ? -1 : std::max(1, count);
        // An endless child would have no end on its parent's timeline, where lengths are
        // multiplied by the loop count.
        if (r->parent != TweenManager::None && r->loops < 0) r->loops = 1;
        r->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (auto* r = TweenManager::Find(*this)) r->relative = relative;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto* r = TweenManager::Find(*this)) r->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* r = TweenManager::Find(*this)) r->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetTarget(CancellationToken target) {
    if (auto* r = TweenManager::Find(*this)) {
        r->target = std::move(target);
        // Asks the stored token, since the parameter has been moved from. A token that can never
        // be cancelled leaves the tween without a target.
        r->hasTarget = r->target.CanBeCanceled();
    }
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* r = TweenManager::Find(*this)) r->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = TweenManager::Find(*this)) r->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* r = TweenManager::Find(*this)) r->onKill = std::move(callback);
    return *this;
}

void Tween::Kill() {
    // A tween inside a sequence lives and dies with it.
    if (auto* r = TweenManager::Find(*this); r && r->parent == TweenManager::None) TweenManager::Current().Kill(*r, true);
}
void Tween::Complete() {
    if (auto* r = TweenManager::Find(*this)) TweenManager::Current().Complete(*r);
}
void Tween::Pause() {
    if (auto* r = TweenManager::Find(*this)) r->playing = false;
}
void Tween::Play() {
    if (auto* r = TweenManager::Find(*this)) r->playing = true;
}
void Tween::Restart() {
    if (auto* r = TweenManager::Find(*this)) TweenManager::Current().Restart(*r);
}
bool Tween::IsActive() const { return TweenManager::Find(*this) != nullptr; }
bool Tween::IsPlaying() const {
    auto* r = TweenManager::Find(*this);
    return r && r->playing;
}
// True only while the tween is parked: setting it playing again makes this false, and an auto-kill
// tween never reports true. An ended handle gives false too, which is why await_ready also checks
// IsActive.
bool Tween::IsComplete() const {
    auto* r = TweenManager::Find(*this);
    return r && !r->autoKill && r->completedOnce && !r->playing;
}
float Tween::Duration() const {
    auto* r = TweenManager::Find(*this);
    return r ? r->duration : 0.0f;
}

Detail::TweenAwaiter Tween::AwaitCompletion() const { return Detail::TweenAwaiter(*this); }

// The lambda captures nothing because the closure is gone after this statement, while its
// parameter is kept in the coroutine frame.
Task<void> Tween::ToTask() const {
    // A copy of the handle, not this: the caller's handle may be gone by then.
    return [](Tween tween) -> Task<void> { co_await tween.AwaitCompletion(); }(*this);
}

// A sequence begins with no plugin and zero length; adding items makes it longer.
Sequence Sequence::Create() {
    Tween t = TweenManager::Current().Create(nullptr, 0.0f, true);
    return Sequence(t.index_, t.generation_);
}

// Places a tween at a time in seconds from the sequence's start. If either handle has ended,
// nothing changes.
Sequence& Sequence::Add(float at, Tween tween, bool updateLast) {
    auto* r = TweenManager::Find(*this);
    auto* child = TweenManager::Find(tween);
    if (!r || !child) return *this;
    // Checked before Adopt, so a refused tween is not taken over.
    if (r->started) throw std::logic_error("A sequence can not change once it has started");
    TweenManager::Current().Adopt(*r, *child);
    at = std::max(0.0f, at);
    // The child is stored by index and generation rather than by pointer; the empty last field is
    // the callback, used by callback items instead.
    r->items.push_back({at, tween.index_, tween.generation_, nullptr});
    if (updateLast) r->lastInsert = at;
    // The end covers the child's delay and all its loops: at 1 with delay 0.5, duration 2 and 3
    // loops it is 7.5. A sequence that is already longer keeps its length.
    r->duration = std::max(r->duration, at + child->delay + child->duration * static_cast<float>(child->loops));
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    auto* r = TweenManager::Find(*this);
    return r ? Add(r->duration, tween, true) : *this;
}
// Shares the start time of the last added tween. Intervals and callbacks do not move that time, so
// a Join after them still lines up with the tween before.
Sequence& Sequence::Join(Tween tween) {
    auto* r = TweenManager::Find(*this);
    return r ? Add(r->lastInsert, tween, true) : *this;
}
Sequence& Sequence::Insert(float at, Tween tween) { return Add(at, tween, true); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* r = TweenManager::Find(*this)) {
        if (r->started) throw std::logic_error("A sequence can not change once it has started");
        // Only the length grows; the gap appears because the next Append starts at the new end.
        r->duration += std::max(0.0f, seconds);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto* r = TweenManager::Find(*this);
    return r ? InsertCallback(r->duration, std::move(callback)) : *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* r = TweenManager::Find(*this)) {
        if (r->started) throw std::logic_error("A sequence can not change once it has started");
        at = std::max(0.0f, at);
        r->items.push_back({at, TweenManager::None, 0, std::move(callback)});
        // A callback placed past the end stretches the sequence to reach it.
        r->duration = std::max(r->duration, at);
    }
    return *this;
}

namespace Detail {

// Runs while still registered when the frame is destroyed during the wait. Without the erase the
// tween would later resume a dead frame.
TweenAwaiter::~TweenAwaiter() {
    if (!registered_) return;
    if (auto* r = TweenManager::Find(tween_)) std::erase(r->waiters, this);
}

// Find is not checked here because await_ready has just seen the tween active. From now on the
// list holds this address, so the awaiter must stay where it is.
void TweenAwaiter::await_suspend(std::coroutine_handle<> h) {
    handle_ = h;
    registered_ = true;
    TweenManager::Find(tween_)->waiters.push_back(this);
}

// The flag is cleared first because resuming can destroy this awaiter; no member may be touched
// after the resume.
void TweenAwaiter::Resume() {
    registered_ = false;
    handle_.resume();
}

// Hands the frame to the caller without resuming it. With the flag cleared, the destructor no
// longer looks for the tween.
void TweenAwaiter::Abandon(std::vector<std::coroutine_handle<>>& frames) {
    registered_ = false;
    frames.push_back(handle_);
}

}  // namespace Detail

}  // namespace Engine
