#pragma once

namespace Engine {

enum class EaseType {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

namespace Ease {
// The ease tweens use unless told otherwise.
inline constexpr EaseType Default = EaseType::OutQuad;
// Eased progress for t in [0, 1]: 0 at 0 and 1 at 1 (Back and Elastic overshoot between).
float Evaluate(EaseType type, float t);
}  // namespace Ease

}  // namespace Engine
