/*
 * Fills a progress bar once at start with the player's position between two levels of one mode.
 * Setup and Construct have to come before Start, which otherwise returns without touching the bar.
 */
#include "game/flow/modes/ModeSwitchingProgressView.h"

#include "game/flow/modes/ModesOrderController.h"
#include "tools/ui/ProgressBar.h"

namespace Veltro::Modes {

void ModeSwitchingProgressView::Construct(std::shared_ptr<ModesOrderController> modesOrderController) {
    modesOrderController_ = std::move(modesOrderController);
}

void ModeSwitchingProgressView::Setup(Tools::Ui::ProgressBar& progressBar, GameModeType gameModeType) {
    progressBar_ = &progressBar;
    gameModeType_ = gameModeType;
}

void ModeSwitchingProgressView::Start() {
    Tools::Ui::ProgressBar* bar = progressBar_.Get();
    if (!bar || !modesOrderController_) return;
    const int next = modesOrderController_->NextLevelWith(gameModeType_);
    int previous = modesOrderController_->PreviousLevelWith(gameModeType_);
    // With no earlier level of this mode, the stretch is measured from total level 1.
    if (previous == -1) previous = 1;
    const int current = modesOrderController_->GetTotalCurrentLevel();
    const float span = static_cast<float>(next - previous);
    // With previous 3, next 7 and current 5, the span is 4: the bar is set to 2/4 and then moves
    // to 3/4.
    bar->SetCurrentProgressTo(static_cast<float>(current - previous) / span);
    bar->MoveProgressTo(static_cast<float>(current - previous + 1) / span);
}

}  // namespace Veltro::Modes
