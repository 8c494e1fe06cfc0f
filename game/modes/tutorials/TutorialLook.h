#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
namespace Ui {
class RectTransform;
class Text;
}  // namespace Ui
}  // namespace Engine

namespace Veltro::Modes {

class TutorialExplanationText;

// Building blocks of the tutorial UI: rounded cards on soft shadows with bold type.
namespace TutorialLook {

Engine::Color Hex(unsigned rgb, float alpha = 1.0f);
Engine::Ui::RectTransform& Place(const char* name, Engine::Transform* parent, Engine::Vector2 anchor,
                                 Engine::Vector2 position, Engine::Vector2 size);
Engine::Ui::Image& AddImage(Engine::Ui::RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite,
                            Engine::Color color, Engine::Ui::Image::Type type = Engine::Ui::Image::Type::Simple,
                            float radiusScale = 1.0f);
Engine::Ui::Text& AddText(Engine::Ui::RectTransform& rt, const std::string& text, float size, Engine::Color color,
                          bool bold, Engine::Ui::TextAnchor align);
void AddGradient(Engine::Ui::RectTransform& rt, Engine::Color from, Engine::Color to, float angle = 90);
// A centred card of the given size on a soft shadow, with a dark blue gradient.
Engine::Ui::RectTransform& Card(Engine::Ui::RectTransform& parent, const Engine::SpriteRegistry* sprites,
                                Engine::Vector2 size);

}  // namespace TutorialLook

// The caption of the hand hints: a rounded pill with a bold label, placed at `position`
// under the parent. Starts hidden (its component hides it when it wakes).
TutorialExplanationText& BuildTutorialCaption(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                              Engine::Vector2 position);

}  // namespace Veltro::Modes
