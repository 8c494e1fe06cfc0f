#pragma once
#include "game/flow/core/GameModeType.h"
#include "platform/core/Math.h"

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
    // Between the HUD card and the NEXT card.
    static constexpr float CardGap = 36.0f;
    // The authored field's shape, which sizes the stage (80 x 140 cells).
    static constexpr float FieldAspect = 140.0f / 80.0f;

    // A rect by its centre (from the canvas centre) and size.
    struct Box {
        Engine::Vector2 centre;
        Engine::Vector2 size;
    };
    // The field picture at the authored shape.
    static Box Field(Engine::Vector2 canvasSize) {
        const float width = canvasSize.x * FieldWidthFraction;
        return {{0.0f, FieldCentreY}, {width, width * FieldAspect}};
    }
    // The row of cards above the field: as wide as the field and its frame.
    static float RowWidth(Engine::Vector2 canvasSize) { return Field(canvasSize).size.x + 160.0f; }
    static float CardCentreY(Engine::Vector2 canvasSize) {
        const Box field = Field(canvasSize);
        return field.centre.y + field.size.y * 0.5f + 70.0f + CardHeight * 0.5f;
    }
    // The NEXT card, at the right end of the row.
    static Box NextCard(Engine::Vector2 canvasSize) {
        return {{RowWidth(canvasSize) * 0.5f - NextCardWidth * 0.5f, CardCentreY(canvasSize)},
                {NextCardWidth, CardHeight}};
    }
    // The game window's HUD card: the rest of the row, left of the NEXT card.
    static Box HudCard(Engine::Vector2 canvasSize) {
        const float width = RowWidth(canvasSize) - NextCardWidth - CardGap;
        return {{-RowWidth(canvasSize) * 0.5f + width * 0.5f, CardCentreY(canvasSize)}, {width, CardHeight}};
    }
};

// Builds the objects of a falling-block mode scene ("Alpha", "Beta"): the mode's scene
// context, the skin-coloured background, the field stage (field picture in its frame,
// the next block's card, the countdown and the controls hint) run by a FieldScene, and the
// tutorials' pointing hand over the windows.
void BuildFallingBlockScene(Modes::GameModeType type, const Engine::SpriteRegistry& sprites);

}  // namespace Veltro::Granulo
