/*
 * Connects level preparation to the game: one class passes the input switch on to GameInput, the
 * other loads the current level's wall picture from its mode data.
 */
#include "game/modes/prepare/PreparePorts.h"

#include <stdexcept>

#include "game/field/input/GameInput.h"
#include "game/modes/gamma/GammaProviders.h"

namespace Veltro::Granulo {

void GameInputGate::SetBlockInputEnabled(bool enabled) { gameInput_->IsEnabled = enabled; }

WallPictureAlpha GammaLevelPictureSource::CurrentLevelPicture() const {
    const auto& level = levels_->CurrentLevel();
    if (!level) throw std::runtime_error("No current level to take the field picture from");
    return LoadLevelPicture(level->LevelData().modeData);
}

}  // namespace Veltro::Granulo
