#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine::Ui {
class Canvas;
}

namespace Veltro::Granulo {

// The area the game is drawn in, in screen pixels.
class IGameScreen {
public:
    virtual ~IGameScreen() = default;
    virtual Engine::Vector2 Size() const = 0;
};

// A canvas's size in screen pixels; the whole screen while there is no canvas.
class CanvasGameScreen final : public IGameScreen {
public:
    explicit CanvasGameScreen(Engine::ObjectRef<Engine::Ui::Canvas> canvas) : canvas_(canvas) {}
    Engine::Vector2 Size() const override;

private:
    Engine::ObjectRef<Engine::Ui::Canvas> canvas_;
};

// Screen pixels per field column for a game area of the given size: the width
// of one column of a field laid out at 55% of a portrait screen's width, narrower
// on wider screens; never below a tenth of that.
float ColumnSize(Engine::Vector2 gameArea, int widthX);

}  // namespace Veltro::Granulo
