#pragma once
#include "platform/tweens/Ease.h"

namespace Veltro::Tools {

// Like TweenSettings, but timed by a speed (units per second) instead of a duration.
template <class T = void>
struct TweenSpeedSettings;

template <>
struct TweenSpeedSettings<void> {
    float speed = 10.0f;
    Engine::EaseType ease = Engine::EaseType::OutQuad;

    template <class V>
    void Visit(V& v) {
        v("speed", speed);
        v("ease", ease);
    }
};

template <class T>
struct TweenSpeedSettings : TweenSpeedSettings<void> {
    T value{};

    template <class V>
    void Visit(V& v) {
        TweenSpeedSettings<void>::Visit(v);
        v("value", value);
    }
};

}  // namespace Veltro::Tools
