/*
 * Lays out the corners clockwise from the top left, an order the shared index list relies on to
 * split the rectangle into two triangles.
 */
#include "game/field/view/BottomUpPicture.h"

namespace Veltro::Granulo {

BottomUpQuad::BottomUpQuad(Engine::Rect r, Engine::Color32 tint)
    : vertices{{{{r.xMin(), r.yMin()}, tint, {0, 1}},
                {{r.xMax(), r.yMin()}, tint, {1, 1}},
                {{r.xMax(), r.yMax()}, tint, {1, 0}},
                {{r.xMin(), r.yMax()}, tint, {0, 0}}}} {}

void BottomUpQuad::Draw(Engine::IRenderer& renderer, const Engine::Texture& texture) const {
    renderer.DrawGeometry(&texture, vertices, indices);
}

}  // namespace Veltro::Granulo
