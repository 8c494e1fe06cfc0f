#pragma once
#include <string>

#include "framework/ui/WindowSettings.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
namespace Di {
class Container;
}
}  // namespace Engine

namespace Veltro::Granulo {

inline constexpr const char* ShopWindowPath = "Windows/ShopWindow";

// The shop window: coin balance, title and close button on top, the tab bar, the grid
// panel and the action buttons of the selected item. Sprites may be null.
Engine::GameObject& BuildShopWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites);

// The window and the templates of its tabs, grids, cells and price labels, at the
// default paths of ShopPrefabSettings.
void RegisterShopTemplates(const Engine::SpriteRegistry* sprites);
Orvane::Ui::WindowTemplate ShopWindowTemplate();

// A rounded gradient tile for an item without a preview of its own.
void AddSwatchSprite(Engine::SpriteRegistry& sprites, const std::string& name, Engine::Color top, Engine::Color bottom);

// The cell icons of the sand and field skins, drawn from their colours: "shop_sand_<id>" (a
// small sand pile) and "shop_field_<id>" (the frame around an empty well). Reads the skin
// settings of "Settings/Shop".
void AddShopIconSprites(Engine::SpriteRegistry& sprites);

// The window's settings from "Settings/Shop" and its factories.
void BindShopWindow(Engine::Di::Container& container);

}  // namespace Veltro::Granulo
