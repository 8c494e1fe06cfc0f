#pragma once
#include "game/flow/core/GameModeType.h"

namespace Engine {
class SpriteRegistry;
}

namespace Veltro::Granulo {

// Where the field stage puts things, in canvas units (the canvas is 2688 high): the HUD of
// the game window goes in the area left of the next-block card, above the field.
struct FieldStageLayout {
    static constexpr float FieldWidthFraction = 0.55f;
    static constexpr float FieldCentreY = -130.0f;
    static constexpr float NextCardWidth = 300.0f;
    static constexpr float CardHeight = 290.0f;
};

// Builds the objects of a falling-block mode scene ("Alpha", "Beta"): the mode's scene
// context, the skin-coloured background and the field stage (field picture in its frame,
// the next block's card, the countdown and the controls hint) run by a FieldScene.
void BuildFallingBlockScene(Modes::GameModeType type, const Engine::SpriteRegistry& sprites);

}  // namespace Veltro::Granulo
