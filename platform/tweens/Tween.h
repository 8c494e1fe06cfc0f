#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/tweens/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace Detail {
class TweenPlugin;
class TweenAwaiter;
}  // namespace Detail

// A small copyable handle to a pooled tween. Every call on a handle whose tween
// has ended (completed or killed) does nothing. A tween starts advancing in the
// frame after it was made, at update timing, after the tasks.
class Tween {
public:
    Tween() = default;

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // A tween over its own plugin (the helpers use it).
    static Tween Make(std::unique_ptr<Detail::TweenPlugin> plugin, float duration);

    Tween& SetEase(EaseType ease);
    Tween& SetDelay(float seconds);
    // count -1 loops forever; inside a sequence that counts as one loop.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is added to the start value captured when the tween starts.
    Tween& SetRelative(bool relative = true);
    Tween& SetUpdate(bool unscaledTime);
    // Without auto-kill a tween that completes stays, parked at its end, so Restart
    // can play it again without making anything new; Kill ends it for good.
    Tween& SetAutoKill(bool autoKill);
    // Killed (without its callbacks) once the target is destroyed.
    Tween& SetTarget(const Object& target) { return SetTarget(CancellationToken::Of(target)); }
    Tween& SetTarget(CancellationToken target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops where it is: OnComplete is not called, OnKill is.
    void Kill();
    // Jumps to the end: setters get the end values, OnComplete then OnKill are called.
    void Complete();
    void Pause();
    void Play();
    // From the start again, from the next frame on: delays wait again and the start
    // values are taken anew when it starts (nothing is set back now). Inside a
    // sequence only the sequence restarts.
    void Restart();

    bool IsActive() const;
    bool IsPlaying() const;
    // Parked at its end (a tween without auto-kill that completed).
    bool IsComplete() const;
    // One loop, without the delay.
    float Duration() const;

    // Ends when the tween completes or is killed (at once for one parked at its end);
    // never waits forever.
    Detail::TweenAwaiter AwaitCompletion() const;
    Task<void> ToTask() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    std::uint32_t index_ = 0xffffffffu;
    std::uint32_t generation_ = 0;
};

// Tweens on one timeline. Sequences are tweens: they nest, loop and are awaited alike.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the start of the tween added last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    using Tween::Tween;
    Sequence& Add(float at, Tween tween, bool updateLast);
};

namespace Detail {

class TweenAwaiter {
public:
    explicit TweenAwaiter(Tween tween) : tween_(tween) {}
    TweenAwaiter(TweenAwaiter&& other) noexcept : tween_(other.tween_) {}
    TweenAwaiter& operator=(TweenAwaiter&&) = delete;
    ~TweenAwaiter();

    bool await_ready() const { return !tween_.IsActive() || tween_.IsComplete(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}

    // Called by the tween when it ends, or when its manager goes.
    void Resume();
    void Abandon(std::vector<std::coroutine_handle<>>& frames);

private:
    Tween tween_;
    std::coroutine_handle<> handle_;
    bool registered_ = false;
};

// How a tween writes its values; position runs over [0, duration] of one loop.
class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // When the tween starts (after its delay): capture the start values.
    virtual void Startup(bool relative) = 0;
    virtual void Apply(float position, float duration, EaseType ease, int loopOffset) = 0;
};

}  // namespace Detail

}  // namespace Engine
