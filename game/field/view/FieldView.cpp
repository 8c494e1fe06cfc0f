/*
 * Turns grid cells into world positions and gates painting by pause state. Setup binds the field,
 * stores the positions and paints once; Update then repaints until OnLevelEnded drops the field.
 */
#include "game/field/view/FieldView.h"

namespace Veltro::Granulo {

FieldView::FieldView(FieldViewRenderer& renderer, const IPauseState& pause) : renderer_(renderer), pause_(pause) {}

// Row 0 is the top, so rows are flipped for y growing upwards. With 10 columns, size.x 200,
// multiplier 1 and centre 0, column 0 gives 0.05 * 200 - 100 = -90.
Engine::Vector2 FieldView::CellWorldPosition(const Field& field, int column, int row, const FieldPictureRect& p) {
    const float m = p.uiSizeMultiplier;
    const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(field.widthX) * p.size.x / m +
                    p.position.x - p.size.x * 0.5f / m;
    const float y = (static_cast<float>(field.heightY - row - 1) + 0.5f) / static_cast<float>(field.heightY) * p.size.y / m +
                    p.position.y - p.size.y * 0.5f / m;
    return {x, y};
}

void FieldView::Setup(Field& field, const FieldPictureRect& picture, float deltaTime) {
    field_ = &field;
    for (int y = 0; y < field.heightY; ++y) {
        for (int x = 0; x < field.widthX; ++x) field.SetWorldPosition(x, y, CellWorldPosition(field, x, y, picture));
    }
    renderer_.Initialize(field);
    renderer_.Triangulate(deltaTime);
}

void FieldView::Update(float deltaTime) {
    if (!field_) return;
    if (needUpdate_ || !pause_.HasAnyLock()) renderer_.Triangulate(deltaTime);
}

void FieldView::OnLevelEnded() {
    // With the reference empty, later Update calls return before reaching the renderer.
    field_.Reset();
    renderer_.Release();
}

}  // namespace Veltro::Granulo
