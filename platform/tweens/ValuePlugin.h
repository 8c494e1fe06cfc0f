#pragma once
#include <functional>
#include <optional>

#include "platform/tweens/Tween.h"

namespace Engine::Detail {

// Interpolates a value type with + - and * float from a start to an end value.
template <class V>
class ValuePlugin final : public TweenPlugin {
public:
    ValuePlugin(std::function<V()> getter, std::function<void(V)> setter, V end, std::optional<V> start = {})
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(start.value_or(V{})), end_(end),
          fixedStart_(start.has_value()) {}

    // Where the next start goes (a tween replayed toward a new end).
    void SetEnd(V end) { end_ = end; }

    void Startup(bool relative) override {
        if (!fixedStart_) start_ = getter_();
        if (relative) end_ = start_ + end_;
        change_ = end_ - start_;
    }
    void Apply(float position, float duration, EaseType ease, int loopOffset) override {
        const float t = duration > 0.0f ? Ease::Evaluate(ease, position / duration) : 1.0f;
        setter_(start_ + change_ * (t + static_cast<float>(loopOffset)));
    }

private:
    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V start_{};
    V end_{};
    V change_{};
    bool fixedStart_;
};

}  // namespace Engine::Detail
