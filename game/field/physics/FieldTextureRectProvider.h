#pragma once
#include "game/field/view/FieldView.h"
#include "platform/core/Object.h"

namespace Engine::Ui {
class RectTransform;
}

namespace Veltro::Granulo {

// Where the field picture is on screen, in world units.
class IFieldTextureRect {
public:
    virtual ~IFieldTextureRect() = default;
    virtual FieldPictureRect PictureRect() const = 0;
};

// The rectangle of the field picture's UI object, with every scale above it
// applied: hand the same rect to FieldView::Setup so painting agrees.
class FieldTextureRectProvider final : public IFieldTextureRect {
public:
    explicit FieldTextureRectProvider(Engine::Ui::RectTransform& rect);
    FieldPictureRect PictureRect() const override;

private:
    Engine::ObjectRef<Engine::Ui::RectTransform> rect_;
};

class FixedFieldTextureRect final : public IFieldTextureRect {
public:
    explicit FixedFieldTextureRect(FieldPictureRect rect) : rect_(rect) {}
    FieldPictureRect PictureRect() const override { return rect_; }
    void Set(FieldPictureRect rect) { rect_ = rect; }

private:
    FieldPictureRect rect_;
};

}  // namespace Veltro::Granulo
