/*
 * Animates a window's scale and opacity with two tweens that run side by side. Each fade first
 * kills the tweens of the previous one, so the two directions never fight over the same values.
 * The end of a fade-in is reported by the scale tween, the end of a fade-out by the alpha tween
 * when there is a canvas group.
 */
#include "framework/ui/ScaleWindowFader.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/CanvasGroup.h"

namespace Orvane::Ui {

void ScaleWindowFader::Awake() {
    auto* group = GetComponent<Engine::Ui::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<Engine::Ui::CanvasGroup>();
    canvasGroup_ = group;
    // Remembered before any fade changes the scale, as FadeIn needs the original size to return
    // to.
    restScale_ = transform().localScale();
}

void ScaleWindowFader::KillTweens() {
    scaleTween_.Kill();
    alphaTween_.Kill();
}

void ScaleWindowFader::FadeIn(Finished onFinished) {
    KillTweens();
    pendingFadeOut_ = nullptr;  // a hide cut short by showing again
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    Engine::Ui::CanvasGroup* group = canvasGroup_.Get();
    if (group) group->SetAlpha(0.0f);

    Engine::Transform* t = &transform();
    auto get = [t] { return t->localScale(); };
    auto set = [t](Engine::Vector3 s) { t->SetLocalScale(s); };
    // Grows back to the rest scale, so a window shown again after Hide ends at full size.
    t->SetLocalScale(restScale_ * scale);
    // With the default values and a rest scale of 1, this goes from 0.8 to 1 in 0.2 s after a 0.3
    // s delay, overshooting slightly before it settles. It outlasts the 0.1 s alpha fade, so it
    // carries the callback.
    scaleTween_ = Engine::Tweens::Scale(get, set, restScale_, time)
                      .SetEase(Engine::EaseType::OutBack)
                      .SetDelay(appearDelay)
                      .SetTarget(*this);
    if (onFinished) scaleTween_.OnComplete(std::move(onFinished));
    if (group) {
        alphaTween_ = Engine::Tweens::Fade([group] { return group->alpha(); },
                                           [group](float a) { group->SetAlpha(a); }, 1.0f, fadeInTime)
                          .SetDelay(appearDelay)
                          .SetTarget(*group);
    }
}

void ScaleWindowFader::FadeOut(Finished onFinished) {
    KillTweens();
    Engine::Transform* t = &transform();
    scaleTween_ = Engine::Tweens::Scale([t] { return t->localScale(); },
                                        [t](Engine::Vector3 s) { t->SetLocalScale(s); }, FadeOutScale, FadeOutTime)
                      .SetTarget(*this);
    Engine::Ui::CanvasGroup* group = canvasGroup_.Get();
    if (!group) {
        scaleTween_.OnComplete(std::move(onFinished));
        return;
    }
    group->SetAlpha(1.0f);
    // Kept in a member and not in the tween's lambda, so OnDestroy can still reach it after
    // killing the tween.
    pendingFadeOut_ = std::move(onFinished);
    Engine::ObjectRef<ScaleWindowFader> self(this);
    alphaTween_ = Engine::Tweens::Fade([group] { return group->alpha(); },
                                       [group](float a) { group->SetAlpha(a); }, 0.0f, FadeOutTime)
                      .SetTarget(*group)
                      .OnComplete([self] {
                          if (!self) return;
                          // Moved out and cleared before the call, so a callback that starts
                          // another fade or destroys the window cannot make it run twice.
                          Finished done = std::move(self->pendingFadeOut_);
                          self->pendingFadeOut_ = nullptr;
                          if (done) done();
                      });
}

void ScaleWindowFader::OnDestroy() {
    KillTweens();
    // Destroyed mid fade-out: the tween will never finish, so the close ends now.
    Finished done = std::move(pendingFadeOut_);
    pendingFadeOut_ = nullptr;
    if (done) done();
}

}  // namespace Orvane::Ui
