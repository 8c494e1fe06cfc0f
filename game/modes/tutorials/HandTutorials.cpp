/*
 * Shows and hides the hand hints: the base class handles the hand and the caption, and each lesson
 * turns its points into a drag, swipe or tap gesture. The hand is looked up through its provider
 * on each call, so no pointer to it is kept between showing and hiding.
 */
#include "game/modes/tutorials/HandTutorials.h"

#include "game/modes/tutorials/TutorialExplanationText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tools/tutorial/TutorialHand.h"

namespace Veltro::Modes {
namespace {

Engine::Vector3 PositionOf(const Engine::ObjectRef<Engine::Transform>& point) {
    const Engine::Transform* t = point.Get();
    return t ? t->position() : Engine::Vector3::zero();
}

}  // namespace

bool HandTutorial::HasHand(Engine::Di::Container& container) {
    // Only tests that the provider can be resolved; the lesson receives it later, through
    // Construct.
    if (container.TryResolve<Orvane::Utils::IProvider<Tools::TutorialHand>>()) return true;
    gameObject().SetActive(false);
    return false;
}

void HandTutorial::Show() {
    // With no provider or no hand the gesture is left out, but the caption still appears.
    if (Tools::TutorialHand* hand = tutorialHandProvider_ ? tutorialHandProvider_->Instance() : nullptr)
        ShowHint(*hand);
    if (TutorialExplanationText* caption = tutorialExplanationText.Get()) {
        caption->Show();
        caption->SetExplanation(text);
    }
}

void HandTutorial::Hide() {
    if (Tools::TutorialHand* hand = tutorialHandProvider_ ? tutorialHandProvider_->Instance() : nullptr) hand->Hide();
    if (TutorialExplanationText* caption = tutorialExplanationText.Get()) caption->Hide();
}

void DragTutorial::ShowHint(Tools::TutorialHand& hand) { hand.SetDragIn(PositionOf(startPoint), PositionOf(endPoint)); }

void SwipeTutorial::ShowHint(Tools::TutorialHand& hand) {
    hand.SetSwipeIn(PositionOf(startPoint), PositionOf(endPoint));
}

void TapTutorial::ShowHint(Tools::TutorialHand& hand) {
    const Engine::Vector3 p = PositionOf(startPoint);
    // The tap takes a flat position, so z is dropped.
    hand.SetTapIn({p.x, p.y});
}

}  // namespace Veltro::Modes
