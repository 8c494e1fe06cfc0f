#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tweens/Tween.h"

namespace Engine {

enum class PathType { Linear, CatmullRom };

// Tweens of anything with a position, scale or alpha getter and setter.
namespace Tweens {

using Vector3Getter = std::function<Vector3()>;
using Vector3Setter = std::function<void(Vector3)>;

// Works the same for local positions: pass the local getter and setter.
Tween Move(Vector3Getter getter, Vector3Setter setter, Vector3 end, float duration);
Tween MoveBy(Vector3Getter getter, Vector3Setter setter, Vector3 delta, float duration);
Tween Scale(Vector3Getter getter, Vector3Setter setter, Vector3 end, float duration);
Tween Scale(Vector3Getter getter, Vector3Setter setter, float end, float duration);
// Sets the scale to `from` at once and tweens back to the scale it had.
Tween ScaleFrom(Vector3Getter getter, Vector3Setter setter, Vector3 from, float duration);
Tween ScaleFrom(Vector3Getter getter, Vector3Setter setter, float from, float duration);
Tween Fade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha, float duration);
// Pushes the value by `punch` and springs back around the start, ending at it.
// vibrato: swings per second; elasticity in [0, 1]: how far it swings past the start.
Tween Punch(Vector3Getter getter, Vector3Setter setter, Vector3 punch, float duration, int vibrato = 10,
            float elasticity = 1.0f);
inline Tween PunchScale(Vector3Getter getter, Vector3Setter setter, Vector3 punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f) {
    return Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}
// From the current position through the points at a constant speed; curved paths are
// measured with `subdivisions` samples per segment.
Tween Path(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> points, float duration,
           PathType type = PathType::Linear, int subdivisions = 10);

}  // namespace Tweens

}  // namespace Engine
