/*
 * Measures the drawing area in pixels and derives how far a finger travels per field column.
 */
#include "game/field/input/GameScreen.h"

#include <algorithm>

#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"

namespace Veltro::Granulo {
namespace {
constexpr float ReferenceAspect = 0.46205357f;
constexpr float MinWidthFraction = 0.055f;
}  // namespace

Engine::Vector2 CanvasGameScreen::Size() const {
    if (const Engine::Ui::Canvas* canvas = canvas_.Get()) return canvas->CanvasToScreen(canvas->size());
    return {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
}

float ColumnSize(Engine::Vector2 gameArea, int widthX) {
    // A positive result even for an empty area lets GameInput divide by it.
    if (gameArea.x <= 0.0f || gameArea.y <= 0.0f || widthX <= 0) return 1.0f;
    // At the reference aspect the fraction is 0.55, so 1000 pixels and 10 columns give 55 each;
    // above an aspect of about 1.56 the minimum takes over.
    const float fraction = 1.0f - (gameArea.x / gameArea.y - ReferenceAspect + 1.0f) * 0.45f;
    return std::max(fraction, MinWidthFraction) * gameArea.x / static_cast<float>(widthX);
}

}  // namespace Veltro::Granulo
