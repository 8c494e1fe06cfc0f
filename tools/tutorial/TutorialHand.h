#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/utils/ProvidedMono.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/TweenHelpers.h"
#include "tools/animation/TweenSettings.h"
#include "tools/tutorial/HandPose.h"
#include "tools/tutorial/IHandInput.h"

namespace Engine {
class GameObject;
namespace Ui {
class CanvasGroup;
}
}  // namespace Engine

namespace Veltro::Tools {

// The tutorials' hint hand: taps, drags or swipes in a loop at screen points, or follows a
// path, until hidden. Only one hint runs at a time; a new one stops the previous where it is.
class TutorialHand : public Orvane::Utils::ProvidedMono<TutorialHand> {
public:
    void Construct(std::shared_ptr<IHandInput> input) { inputProvider_ = std::move(input); }

    bool hideWhenPressed = false;
    float dragTime = 1.0f;
    Engine::EaseType dragEase = Engine::Ease::Default;
    float dragDelay = 0.1f;
    float tapTime = 1.0f;
    float tapScale = 0.9f;
    Engine::EaseType tapEase = Engine::EaseType::InOutSine;
    float pathMoveTime = 0.1f;
    float pathDelay = 0.1f;
    Engine::EaseType pathEase = Engine::Ease::Default;
    Engine::PathType pathType = Engine::PathType::Linear;
    Engine::ObjectRef<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::ObjectRef<Engine::GameObject> hand;
    TweenSettings<> swipeTweenSettings;
    Engine::ObjectRef<Engine::Transform> handTransform;
    Engine::ObjectRef<Engine::Transform> handShadow;
    TweenSettings<> pressAnimation;
    TweenSettings<> releaseAnimation;
    float pressedScale = 0.85f;
    // World to screen points; screen-space canvases need none.
    std::function<Engine::Vector3(Engine::Vector3)> worldToScreen;

    Engine::Tween Show();
    Engine::Tween Hide();
    void HideInstantly();
    Engine::Tween SetTapIn(Engine::Vector2 screenPoint);
    void SetDragIn(Engine::Vector3 start, Engine::Vector3 end);
    void SetSwipeIn(Engine::Vector3 start, Engine::Vector3 end);
    // Turns the points into screen points in place, then loops along them.
    void MoveInPath(std::vector<Engine::Vector3>& points);
    Engine::Vector3 ConvertToScreenPoint(Engine::Vector3 world) const;

    Engine::Tween currentAnimation() const { return currentAnimation_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetShowState();
    void KillCurrentAnimation();
    void StartLoopAfterScale(std::function<Engine::Sequence()> makeLoop);
    Engine::Sequence Down() const;
    Engine::Sequence Up() const;
    Engine::Tween MoveTo(Engine::Vector3 end, float duration) const;
    Engine::Tween FadeTo(float alpha, float duration) const;
    void SetAlpha(float alpha) const;

    std::shared_ptr<IHandInput> inputProvider_;
    Engine::Tween currentAnimation_;
    HandPose pose_;
};

}  // namespace Veltro::Tools
