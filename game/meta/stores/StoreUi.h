#pragma once
#include <string>

#include "platform/core/Math.h"
#include "tools/widgets/UiKit.h"

namespace Engine {
class SpriteRegistry;
class Transform;
namespace Ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Ui
}  // namespace Engine

// Small builders shared by the store, lives and revive window templates.
namespace Veltro::Granulo::StoreUi {

using Tools::Ui::AddText;
using Tools::Ui::Hex;
using Tools::Ui::Place;

// Sprites may be null: the image is a plain quad.
Engine::Ui::Image& AddImage(Engine::Ui::RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite,
                            Engine::Color color, bool sliced = false);
// A full-screen dimmed backdrop that takes every press.
void Backdrop(Engine::Transform* root, const Engine::SpriteRegistry* sprites);
// A rounded card with a soft shadow.
Engine::Ui::RectTransform& Card(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                Engine::Vector2 position, Engine::Vector2 size, Engine::Color fill,
                                float radiusScale = 1.0f, bool withShadow = true);
// A big rounded gradient button with a centred label and an optional icon left of it.
Engine::Ui::Button& BigButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                              Engine::Vector2 position, Engine::Vector2 size, const std::string& label,
                              Engine::Color from, Engine::Color to, const char* icon = nullptr,
                              Engine::Ui::Text** labelOut = nullptr, bool withShadow = true);
// A round close button in the card's top-right corner.
Engine::Ui::Button& CloseButton(Engine::Transform* card, const Engine::SpriteRegistry* sprites);
// An icon on a soft round badge.
void IconBadge(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, const char* icon, Engine::Vector2 position,
               float size, Engine::Color tint);

inline constexpr unsigned Ink = 0x1D2140;
inline constexpr unsigned Muted = 0x6B7090;
inline constexpr unsigned Green1 = 0x27AE60, Green2 = 0x6FCF97;
inline constexpr unsigned Blue1 = 0x2F80ED, Blue2 = 0x56CCF2;
inline constexpr unsigned Orange1 = 0xF2994A, Orange2 = 0xF2C94C;
inline constexpr unsigned Grey1 = 0x9AA0B8, Grey2 = 0xB8BDD0;
inline constexpr unsigned Red = 0xFF5E62;

}  // namespace Veltro::Granulo::StoreUi
