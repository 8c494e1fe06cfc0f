#pragma once
#include "framework/ui/UiFader.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tweens/Tween.h"

namespace Engine::Ui {
class CanvasGroup;
}

namespace Orvane::Ui {

// Grows the window from `scale` and fades it in after `appearDelay`; shrinks it to 0.9 and
// fades it out over 0.15 s.
class ScaleWindowFader final : public UiFader {
public:
    static constexpr float FadeOutScale = 0.9f;
    static constexpr float FadeOutTime = 0.15f;

    float scale = 0.8f;
    float time = 0.2f;
    float fadeInTime = 0.1f;
    float appearDelay = 0.3f;

    void FadeIn(Finished onFinished) override;
    void FadeOut(Finished onFinished) override;

    Engine::Ui::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillTweens();

    Engine::ObjectRef<Engine::Ui::CanvasGroup> canvasGroup_;
    Engine::Vector3 restScale_ = Engine::Vector3::one();
    Engine::Tween scaleTween_;
    Engine::Tween alphaTween_;
    Finished pendingFadeOut_;
};

}  // namespace Orvane::Ui
