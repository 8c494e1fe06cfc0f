#pragma once
#include "game/field/model/Field.h"
#include "game/field/view/FieldView.h"
#include "platform/core/Math.h"

namespace Veltro::Granulo {

// Field coordinates to world positions, derived from the painter's cell
// positions so that colliders, items and painted cells always agree.
// Whole coordinates give a cell's bottom-left corner (rows from the top).
class FieldToWorld {
public:
    FieldToWorld() = default;
    FieldToWorld(const Field& field, const FieldPictureRect& picture);

    Engine::Vector2 Position(Engine::Vector2 fieldPosition) const {
        return origin_ + column_ * fieldPosition.x + row_ * fieldPosition.y;
    }
    // World size of one cell.
    Engine::Vector2 CellSize() const;

    static Engine::Vector2 GetRectTransformPosition(Engine::Vector2 fieldPosition, const Field& field,
                                                    const FieldPictureRect& picture) {
        return FieldToWorld(field, picture).Position(fieldPosition);
    }

private:
    Engine::Vector2 origin_;  // corner of (0, 0)
    Engine::Vector2 column_;  // one column to the right
    Engine::Vector2 row_;     // one row down
};

}  // namespace Veltro::Granulo
