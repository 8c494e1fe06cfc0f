#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tasks/LoopAttachment.h"
#include "platform/tweens/Tween.h"

namespace Engine {

// The pool of tween records, ticked from (Update, Tweens) of PlayerLoop::Current().
class TweenManager {
public:
    static constexpr std::uint32_t None = 0xffffffffu;

    struct Item {
        float start = 0.0f;
        std::uint32_t index = None;  // None: a callback
        std::uint32_t generation = 0;
        std::function<void()> callback;
    };

    struct Record {
        std::uint32_t generation = 0;
        std::uint32_t self = None;
        bool alive = false;
        bool playing = true;
        bool started = false;
        bool completedOnce = false;
        bool isSequence = false;
        bool unscaled = false;
        bool relative = false;
        bool hasTarget = false;
        bool autoKill = true;
        std::uint32_t parent = None;
        std::int64_t createdFrame = 0;
        float delay = 0.0f;
        float delayElapsed = 0.0f;
        float duration = 0.0f;
        float position = 0.0f;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        EaseType ease = Ease::Default;
        CancellationToken target;
        std::unique_ptr<Detail::TweenPlugin> plugin;
        // Sequences.
        std::vector<Item> items;
        float lastInsert = 0.0f;
        float seqTime = -1.0f;
        int seqLoop = -1;
        std::function<void()> onUpdate, onComplete, onKill;
        std::vector<Detail::TweenAwaiter*> waiters;
    };

    // The manager of the current loop, attached on first use.
    static TweenManager& Current();
    // The record of a live handle, else null; never creates a manager.
    static Record* Find(const Tween& tween);
    // Drops every tween without callbacks (shutdown, tests).
    static void Shutdown();

    TweenManager();
    ~TweenManager();

    Tween Create(std::unique_ptr<Detail::TweenPlugin> plugin, float duration, bool sequence);
    void Kill(Record& record, bool callbacks);
    void Complete(Record& record);
    void Restart(Record& record);
    // A record placed in a sequence is no longer ticked on its own.
    void Adopt(Record& sequence, Record& child);

private:
    void Tick();
    void Advance(std::uint32_t index, float dt);
    void Startup(Record& r);
    void Render(Record& r, float position, bool atEnd);
    void CallUpdate(Record& r);
    void EndBusy();
    void RenderSequence(Record& r, float t, int loop);
    void RenderRange(Record& r, float from, float to);
    void Rewind(Record& r);
    void ForgetStart(Record& r);
    // A tween without auto-kill at its end: parked, its waiters resumed.
    void Park(Record& r);
    void GotoChild(Record& child, float position);
    void Release(Record& r, std::uint32_t index);
    float FullDuration(const Record& r) const;
    bool Valid(std::uint32_t index, std::uint32_t generation) const;

    LoopAttachment attachment_;
    std::deque<Record> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> roots_;
    std::vector<std::uint32_t> pendingFree_;
    int busy_ = 0;
};

}  // namespace Engine
