/*
 * Compares a level number with a configured limit once, in Awake, and switches objects or a button
 * to match. Nothing here listens for level changes, so a gate keeps its result until something
 * else changes it.
 */
#include "game/modes/tutorials/LevelGates.h"

#include "game/flow/modes/ModesOrderController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Modes {
namespace {

void Deactivate(const Engine::ObjectRef<Engine::GameObject>& object) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

void HideObjectAfterLevelTutor::Awake() {
    // With afterLevel 1 the object stays at level 1 and is hidden from level 2 on.
    if (afterLevel < modesOrderController_->GetTotalCurrentLevel()) Hide();
}

void HideGameObjectAfterLevelTutorial::Hide() { Deactivate(object); }

void HideObjectUntilLevelTutor::Awake() {
    if (untilLevel >= modesOrderController_->GetTotalCurrentLevel()) Hide();
}

void HideGameObjectUntilLevelTutorial::Hide() { Deactivate(object); }

void HideObjectUntilModeLevelTutor::Awake() {
    // The mode is dereferenced at once, so gameModeType must name one the controller has.
    const GameMode& mode = *gameModesController_->ModeOf(gameModeType);
    if (untilLevel >= mode.LevelProvider().CurrentLevelNumber()) Deactivate(object);
}

void DisableButtonUntilLevel::Awake() {
    const bool locked = untilLevel >= modesOrderController_->GetTotalCurrentLevel();
    if (Engine::Ui::Button* b = button.Get(); b && locked) b->SetInteractable(false);
    if (Engine::GameObject* on = activeDisplay.Get()) on->SetActive(!locked);
    if (Engine::GameObject* off = inactiveDisplay.Get()) off->SetActive(locked);
}

}  // namespace Veltro::Modes
