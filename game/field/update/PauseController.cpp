/*
 * Keeps one stack entry per pause lock, so overlapping holders stay paused until the last one lets
 * go.
 */
#include "game/field/update/PauseController.h"

namespace Veltro::Granulo {

PauseController::PauseController() { lockers_.reserve(10); }

void PauseController::SetIsPaused(bool paused) {
    if (paused) {
        lockers_.push_back(true);
    } else if (!lockers_.empty()) {
        lockers_.pop_back();
    }
}

}  // namespace Veltro::Granulo
