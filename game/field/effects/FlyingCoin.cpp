/*
 * Builds the coin's show as one tween sequence: scale up from zero, wait, move under the new
 * parent, then fly and resize together. The start point is read when the wait ends, so the coin
 * may still be moved before that. The callbacks run after PlayAnimation has returned, so they
 * share the start point and the progress through shared pointers. The sequence is kept in
 * sequence_, and a new call or the component's destruction kills it.
 */
#include "game/field/effects/FlyingCoin.h"

#include <memory>

#include "game/field/effects/UiPlacement.h"
#include "platform/engine/Transform.h"
#include "platform/screen/Screen.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/RectTransform.h"

namespace Veltro::Granulo {

Engine::Sequence FlyingCoin::PlayAnimation(Engine::Vector3 target, float delay, Engine::Transform* parent,
                                           Engine::Vector2 targetSize) {
    // Ends the previous run first, so two sequences do not write to the same transform.
    sequence_.Kill();
    Engine::Transform* t = &transform();
    auto* rect = dynamic_cast<Engine::Ui::RectTransform*>(t);
    const Engine::Vector2 ownSize = rect ? rect->sizeDelta() : Engine::Vector2{1.0f, 1.0f};
    // A coin 50 wide and a target 100 wide give an x scale of 2. A side of zero gives scale 0
    // instead of a division by zero.
    const Engine::Vector3 endScale{ownSize.x != 0.0f ? targetSize.x / ownSize.x : 0.0f,
                                   ownSize.y != 0.0f ? targetSize.y / ownSize.y : 0.0f, 0.0f};
    const auto getScale = [t] { return t->localScale(); };
    const auto setScale = [t](Engine::Vector3 s) { t->SetLocalScale(s); };
    // Where the flight starts, taken when it starts.
    auto start = std::make_shared<Engine::Vector3>();
    // The curves are copied, so replacing them later does not change a running flight. Each axis
    // has its own share: start x 100, target x 300 and a curve value of 0.5 give 200, while z
    // stays as it was.
    auto flight = [t, start, target, x = xTrajectory, y = yTrajectory](float p) {
        const Engine::Vector3 d = target - *start;
        PlaceAtWorld(*t, {start->x + x(p) * d.x, start->y + y(p) * d.y, start->z});
    };
    auto progress = std::make_shared<float>(0.0f);
    sequence_ = Engine::Sequence::Create();
    sequence_.Append(Engine::Tweens::ScaleFrom(getScale, setScale, 0.0f, scaleTweenSettings.duration)
                         .SetEase(scaleTweenSettings.ease))
        .AppendInterval(delay)
        .AppendCallback([t, parent, start, progress] {
            *start = t->position();
            if (parent) {
                // Placing the coin again after the change of parent makes its anchored position
                // fit the new parent.
                t->SetParent(parent, true);
                PlaceAtWorld(*t, *start);
            }
            *progress = 0.0f;
        })
        .Append(Engine::Tween::To([progress] { return *progress; },
                                  [progress, flight](float p) {
                                      *progress = p;
                                      flight(p);
                                  },
                                  1.0f, flyTime)
                    .SetEase(speedCurve))
        .Join(Engine::Tweens::Scale(getScale, setScale, endScale, flyTime).SetEase(Engine::EaseType::OutQuad));
    sequence_.SetTarget(*this);
    return sequence_;
}

float FlyingCoin::CalculateTime(Engine::Vector3 point) const {
    const Engine::Vector3 from = transform().position();
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const Engine::Vector2 relative{width > 0 ? (point.x - from.x) / width : 0.0f,
                                   height > 0 ? (point.y - from.y) / height : 0.0f};
    // A point 0.3 screen widths and 0.4 heights away has length 0.5, so a flyTime of 0.5 gives 1.
    return relative.Magnitude() / flyTime;
}

}  // namespace Veltro::Granulo
