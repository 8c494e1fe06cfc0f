#pragma once
#include "platform/tweens/Ease.h"

namespace Veltro::Tools {

// Timing of a tween set on its owner. TweenSettings<> is the plain record,
// TweenSettings<T> adds the value the tween drives.
template <class T = void>
struct TweenSettings;

template <>
struct TweenSettings<void> {
    float duration = 0.3f;
    Engine::EaseType ease = Engine::EaseType::OutQuad;

    template <class V>
    void Visit(V& v) {
        v("duration", duration);
        v("ease", ease);
    }
};

template <class T>
struct TweenSettings : TweenSettings<void> {
    T value{};

    template <class V>
    void Visit(V& v) {
        TweenSettings<void>::Visit(v);
        v("value", value);
    }
};

}  // namespace Veltro::Tools
