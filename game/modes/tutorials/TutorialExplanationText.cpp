/*
 * Animates a caption's scale between 0 and 1 and switches its object on and off around that. Show
 * and Hide share currentAnimation_, and both stop the running tween before they start another, so
 * two tweens do not fight over the scale.
 */
#include "game/modes/tutorials/TutorialExplanationText.h"

#include "platform/engine/GameObject.h"
#include "platform/tweens/TweenHelpers.h"
#include "platform/ui/Text.h"

namespace Veltro::Modes {

void TutorialExplanationText::Awake() {
    transform().SetLocalScale(Engine::Vector3::zero());
    gameObject().SetActive(false);
}

void TutorialExplanationText::OnDestroy() { KillCurrentAnimation(); }

void TutorialExplanationText::Show() {
    // Stopping a running Hide also keeps its completion from switching the object off after this
    // Show.
    KillCurrentAnimation();
    gameObject().SetActive(true);
    currentAnimation_ = ScaleTo(1.0f);
}

void TutorialExplanationText::Hide() {
    KillCurrentAnimation();
    Engine::ObjectRef<TutorialExplanationText> self(this);
    currentAnimation_ = ScaleTo(0.0f).OnComplete([self] {
        if (self) self->gameObject().SetActive(false);
    });
}

void TutorialExplanationText::SetExplanation(const std::string& text) {
    if (Engine::Ui::Text* l = label.Get()) l->SetText(text);
}

void TutorialExplanationText::KillCurrentAnimation() {
    if (currentAnimation_.IsActive()) currentAnimation_.Kill();
    currentAnimation_ = {};
}

Engine::Tween TutorialExplanationText::ScaleTo(float scale) {
    // The start value is read from the transform, so a Show that interrupts a Hide at 0.4 grows
    // from 0.4.
    Engine::Transform* t = &transform();
    return Engine::Tweens::Scale([t] { return t->localScale(); }, [t](Engine::Vector3 s) { t->SetLocalScale(s); },
                                 scale, appearTime)
        .SetTarget(*this);
}

}  // namespace Veltro::Modes
