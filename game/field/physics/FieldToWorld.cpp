#include "game/field/physics/FieldToWorld.h"

#include <cmath>

namespace Veltro::Granulo {

FieldToWorld::FieldToWorld(const Field& field, const FieldPictureRect& picture) {
    const Engine::Vector2 centre = FieldView::CellWorldPosition(field, 0, 0, picture);
    column_ = FieldView::CellWorldPosition(field, 1, 0, picture) - centre;
    row_ = FieldView::CellWorldPosition(field, 0, 1, picture) - centre;
    // The painter stores centres: the corner is half a column left, half a row down.
    origin_ = centre - column_ * 0.5f + row_ * 0.5f;
}

Engine::Vector2 FieldToWorld::CellSize() const { return {std::abs(column_.x), std::abs(row_.y)}; }

}  // namespace Veltro::Granulo
