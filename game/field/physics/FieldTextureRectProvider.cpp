/*
 * Turns the world corners of a UI rectangle into the size and centre of the picture.
 */
#include "game/field/physics/FieldTextureRectProvider.h"

#include "platform/ui/RectTransform.h"

namespace Veltro::Granulo {

FieldTextureRectProvider::FieldTextureRectProvider(Engine::Ui::RectTransform& rect) : rect_(&rect) {}

FieldPictureRect FieldTextureRectProvider::PictureRect() const {
    // Without a rect the picture is a default one.
    if (!rect_) return {};
    const auto corners = rect_->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Two opposite corners suffice: (1,1) and (5,3) give size (4,2), centre (3,2).
    const Engine::Vector2 min{corners[0].x, corners[0].y};
    const Engine::Vector2 max{corners[2].x, corners[2].y};
    return {max - min, (min + max) * 0.5f, 1.0f};
}

}  // namespace Veltro::Granulo
