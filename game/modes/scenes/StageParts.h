#pragma once
#include "platform/core/Math.h"

namespace Engine {
class SpriteRegistry;
class Transform;
namespace Ui {
class RawImage;
class RectTransform;
}  // namespace Ui
}  // namespace Engine

// Pieces shared by the mode scenes' field stages, in canvas units.
namespace Veltro::Granulo::Stage {

// The background canvas (drawn below the field) with a warm haze behind the field centre;
// returns the gradient rect that the equipped background skin colours.
Engine::Ui::RectTransform& BuildBackground(const Engine::SpriteRegistry& sprites, float hazeY);

// The field picture in its shadowed, rimmed frame. The group is exactly the picture's rect and
// bounces with it; the frames follow the picture's size as the field's aspect changes.
struct FieldFrame {
    Engine::Ui::RectTransform* group = nullptr;
    Engine::Ui::RectTransform* picture = nullptr;
    Engine::Ui::RawImage* image = nullptr;
};
FieldFrame BuildFieldFrame(Engine::Transform& parent, const Engine::SpriteRegistry& sprites, Engine::Vector2 centre,
                           Engine::Vector2 size);

// A dark rounded card over a soft shadow.
Engine::Ui::RectTransform& BuildCard(const char* name, Engine::Transform& parent, const Engine::SpriteRegistry& sprites,
                                     Engine::Vector2 at, Engine::Vector2 size);

// A texture picture whose buffer rows count from the bottom; takes no presses.
Engine::Ui::RawImage& AddBufferPicture(Engine::Ui::RectTransform& rt);

// The countdown's "GO!" over the field.
Engine::Ui::RectTransform& BuildCountDown(Engine::Transform& parent, Engine::Vector2 centre, float width);

// The hand that follows the pointer for filming play, over the windows; only when
// "CreoHandSettings" enables it.
void BuildCreoHand(const Engine::SpriteRegistry& sprites);

}  // namespace Veltro::Granulo::Stage
