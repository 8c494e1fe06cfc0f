/*
 * Plays looping pointer hints by tweening this object's position and scale, the canvas group's
 * alpha and, for swipes, the finger and shadow pose. A hint first calls SetShowState to stop the
 * previous one and become visible, then keeps its tween in currentAnimation_, the one handle
 * through which a later hint, a hide or destruction stops it. Drags and swipes get there in two
 * stages: StartLoopAfterScale brings the scale to 1, then builds and stores the endless loop. Only
 * MoveInPath converts its points to screen points itself; the other hints use positions as given.
 */
#include "tools/tutorial/TutorialHand.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Veltro::Tools {

void TutorialHand::Awake() {
    ProvidedMono::Awake();
    // The hand stays hidden until Show or a hint activates it through SetShowState.
    gameObject().SetActive(false);
    pose_.hand = handTransform;
    pose_.shadow = handShadow;
    pose_.Record();
}

void TutorialHand::Update() {
    if (!hideWhenPressed || !inputProvider_) return;
    // Only the hand object is switched, not this one, so Update keeps running and can bring the
    // hand back on release.
    if (Engine::GameObject* h = hand.Get()) h->SetActive(!inputProvider_->IsPressed());
}

// The tweens hold raw transform and canvas group pointers, so they must stop before the object
// goes.
void TutorialHand::OnDestroy() { KillCurrentAnimation(); }

void TutorialHand::KillCurrentAnimation() { currentAnimation_.Kill(); }

void TutorialHand::SetAlpha(float alpha) const {
    if (Engine::Ui::CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(alpha);
}

// Undoes what an earlier hint or Hide may have left behind: a faded alpha, a shrunken scale or an
// inactive object. The kill comes first so that the old tween can't write over these values.
void TutorialHand::SetShowState() {
    KillCurrentAnimation();
    gameObject().SetActive(true);
    SetAlpha(1.0f);
    transform().SetLocalScale(Engine::Vector3::one());
}

Engine::Tween TutorialHand::Show() {
    SetShowState();
    Engine::Transform* t = &transform();
    currentAnimation_ = Engine::Tweens::Scale([t] { return t->localScale(); },
                                              [t](Engine::Vector3 s) { t->SetLocalScale(s); }, 1.0f, 0.1f)
                            .SetTarget(*this);
    return currentAnimation_;
}

Engine::Tween TutorialHand::Hide() {
    KillCurrentAnimation();
    Engine::Transform* t = &transform();
    Engine::ObjectRef<TutorialHand> self(this);
    currentAnimation_ = Engine::Tweens::Scale([t] { return t->localScale(); },
                                              [t](Engine::Vector3 s) { t->SetLocalScale(s); }, 0.0f, 0.1f)
                            .SetTarget(*this)
                            .OnComplete([self] {
                                // Deactivation waits for the shrink to finish, and the handle is
                                // checked because the hand may be gone by then.
                                if (self) self->gameObject().SetActive(false);
                            });
    return currentAnimation_;
}

void TutorialHand::HideInstantly() {
    KillCurrentAnimation();
    gameObject().SetActive(false);
}

Engine::Tween TutorialHand::SetTapIn(Engine::Vector2 p) {
    SetShowState();
    transform().SetLocalScale(Engine::Vector3::one());
    transform().SetPosition({p.x, p.y, 0});
    Engine::Transform* t = &transform();
    // Endless yoyo: at the defaults the scale goes from 1 to 0.9 in one second and back in the
    // next, so a full tap takes two.
    currentAnimation_ = Engine::Tweens::Scale([t] { return t->localScale(); },
                                              [t](Engine::Vector3 s) { t->SetLocalScale(s); }, tapScale, tapTime)
                            .SetEase(tapEase)
                            .SetLoops(-1, Engine::LoopType::Yoyo)
                            .SetTarget(*this);
    return currentAnimation_;
}

Engine::Tween TutorialHand::MoveTo(Engine::Vector3 end, float duration) const {
    Engine::Transform* t = &transform();
    return Engine::Tweens::Move([t] { return t->position(); }, [t](Engine::Vector3 p) { t->SetPosition(p); }, end,
                                duration);
}

Engine::Tween TutorialHand::FadeTo(float alpha, float duration) const {
    Engine::Ui::CanvasGroup* g = canvasGroup.Get();
    // Without a canvas group a plain wait of the same length stands in, so the sequence around it
    // keeps its timing.
    if (!g) return Engine::Sequence::Create().AppendInterval(duration);
    return Engine::Tweens::Fade([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

Engine::Sequence TutorialHand::Down() const {
    // Works on a copy so that the current pressedScale is used without changing the recorded pose.
    // Up needs no copy, since it goes to scale 1 and never reads pressedScale.
    HandPose pose = pose_;
    pose.pressedScale = pressedScale;
    return pose.Down(pressAnimation.duration, pressAnimation.ease);
}

Engine::Sequence TutorialHand::Up() const { return pose_.Up(releaseAnimation.duration, releaseAnimation.ease); }

void TutorialHand::StartLoopAfterScale(std::function<Engine::Sequence()> makeLoop) {
    Engine::Transform* t = &transform();
    Engine::ObjectRef<TutorialHand> self(this);
    // The time shrinks with the distance left: 0.1 s from a scale of 0.5, and 0 from 1, where
    // SetShowState has put it for both callers.
    const float duration = (1.0f - t->localScale().x) * 0.2f;
    currentAnimation_ = Engine::Tweens::Scale([t] { return t->localScale(); },
                                              [t](Engine::Vector3 s) { t->SetLocalScale(s); }, 1.0f, duration)
                            .SetTarget(*this)
                            .OnComplete([self, makeLoop = std::move(makeLoop)] {
                                // makeLoop captures the hand as a raw this, so it may run only
                                // while the hand is alive.
                                if (!self) return;
                                Engine::Sequence loop = makeLoop();
                                loop.SetLoops(-1).SetTarget(*self.Get());
                                // Replaces the finished scale tween, so that the next
                                // KillCurrentAnimation reaches the loop.
                                self->currentAnimation_ = loop;
                            });
}

void TutorialHand::SetDragIn(Engine::Vector3 start, Engine::Vector3 end) {
    SetShowState();
    transform().SetPosition(start);
    StartLoopAfterScale([this, start, end] {
        Engine::Transform* t = &transform();
        return Engine::Sequence::Create()
            .AppendCallback([t, start] { t->SetPosition(start); })
            .AppendInterval(dragDelay)
            .Append(MoveTo(end, dragTime).SetEase(dragEase))
            .AppendInterval(dragDelay);
    });
}

void TutorialHand::SetSwipeIn(Engine::Vector3 start, Engine::Vector3 end) {
    SetShowState();
    transform().SetPosition(start);
    StartLoopAfterScale([this, start, end] {
        Engine::Transform* t = &transform();
        Engine::Sequence press = Engine::Sequence::Create();
        press.Append(Down())
            .AppendInterval(swipeTweenSettings.duration - pressAnimation.duration)
            .Append(Up());
        return Engine::Sequence::Create()
            .AppendCallback([t, start] { t->SetPosition(start); })
            .AppendInterval(dragDelay)
            .Append(press)
            .Join(MoveTo(end, swipeTweenSettings.duration).SetEase(swipeTweenSettings.ease))
            .AppendInterval(dragDelay);
    });
}

Engine::Vector3 TutorialHand::ConvertToScreenPoint(Engine::Vector3 world) const {
    return worldToScreen ? worldToScreen(world) : world;
}

void TutorialHand::MoveInPath(std::vector<Engine::Vector3>& points) {
    // An empty path returns before SetShowState, so a running hint carries on; front() below also
    // needs a point.
    if (points.empty()) return;
    for (Engine::Vector3& p : points) p = ConvertToScreenPoint(p);
    SetShowState();
    Engine::Transform* t = &transform();
    const Engine::Vector3 first = points.front();
    // Time grows with the number of points: five points at the default 0.1 take 0.5 s, however far
    // apart they are.
    const float duration = pathMoveTime * static_cast<float>(points.size());
    Engine::Sequence loop = Engine::Sequence::Create();
    // Every lap restarts unseen at the first point, then fades in, travels and fades out, which
    // hides the jump back. The point is captured by value because the callback runs after this
    // method has returned.
    loop.AppendCallback([this, t, first] {
            t->SetPosition(first);
            SetAlpha(0.0f);
        })
        .Append(FadeTo(1.0f, dragDelay))
        .Append(Engine::Tweens::Path([t] { return t->position(); }, [t](Engine::Vector3 p) { t->SetPosition(p); },
                                     points, duration, pathType, 10)
                    .SetEase(pathEase))
        .Append(FadeTo(0.0f, dragDelay))
        .AppendInterval(pathDelay);
    loop.SetLoops(-1).SetTarget(*this);
    currentAnimation_ = loop;
}

}  // namespace Veltro::Tools
