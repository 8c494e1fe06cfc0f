/*
 * Decides once on waking: at levelNumber it calls PlayTutor and stays enabled, otherwise
 * DisableTutor runs and the component switches itself off.
 */
#include "game/modes/tutorials/LevelTutorial.h"

#include "game/flow/modes/ModesOrderController.h"
#include "platform/engine/GameObject.h"

namespace Veltro::Modes {

void LevelTutorial::Awake() {
    if (levelProvider_->GetTotalCurrentLevel() == levelNumber) {
        PlayTutor();
        return;
    }
    DisableTutor();
    SetEnabled(false);
}

void ExplanationPanel::DisableTutor() { gameObject().SetActive(false); }

}  // namespace Veltro::Modes
