#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/tweens/Tween.h"
#include "tools/animation/TweenSettings.h"
#include "tools/tutorial/HandPose.h"
#include "tools/tutorial/IHandInput.h"

namespace Veltro::Tools {

// A hand that follows the player's pointer and presses and releases with it, for filming
// play. It eases towards the pointer after every frame's updates; a press or release takes
// only the share of its tween that the pose has not covered yet.
class CreoHand : public Engine::Component, public Orvane::Core::Injectable<CreoHand> {
public:
    void Construct(std::shared_ptr<IHandInput> input) { inputProvider_ = std::move(input); }

    float pressedScale = 0.85f;
    TweenSettings<> pressAnimation;
    TweenSettings<> releaseAnimation;
    float lerpPower = 8.0f;
    Engine::ObjectRef<Engine::Transform> hand;
    Engine::ObjectRef<Engine::Transform> handShadow;
    // Driven by nothing but its target: it neither listens nor follows the pointer.
    bool isFromFakeInput = false;
    Engine::Vector2 targetPosition{};

    void OnPointerDown(Engine::Vector2 point);
    void OnPointerUp(Engine::Vector2 point);

    Engine::Tween currentAnimation() const { return currentAnimation_; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Where the hand is between pressed (0) and released (1).
    float PressedShare() const;
    HandPose Pose() const;

    std::shared_ptr<IHandInput> inputProvider_;
    Engine::Tween currentAnimation_;
    HandPose pose_;
    Engine::EventSubscription down_;
    Engine::EventSubscription up_;
};

// Whether the mode scenes carry the filming hand ("Settings/Granulo/CreoHandSettings").
struct CreoHandSettings {
    static constexpr const char* TypeName = "CreoHandSettings";
    bool enabled = false;
    template <class V>
    void Visit(V& v) {
        v("enabled", enabled);
    }
};

}  // namespace Veltro::Tools
