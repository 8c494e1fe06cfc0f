#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {
class SpriteRegistry;
class Transform;
namespace Ui {
class Button;
class RectTransform;
class Text;
}  // namespace Ui
}  // namespace Engine

// Building blocks of the window templates made in code.
namespace Veltro::Tools::Ui {

// 0xRRGGBB with an alpha.
Engine::Color Hex(unsigned rgb, float a = 1.0f);

// A rect anchored at one point, with its position and size.
Engine::Ui::RectTransform& Place(const char* name, Engine::Transform* parent, Engine::Vector2 anchor,
                                 Engine::Vector2 position, Engine::Vector2 size);

struct ImageLook {
    Engine::Ui::Image::Type type = Engine::Ui::Image::Type::Simple;
    // The pixels-per-unit multiplier, applied to sliced images only.
    float radiusScale = 1.0f;
    bool preserveAspect = false;
    bool raycast = true;
};

// Sprites or the sprite may be null: the image is a plain quad.
Engine::Ui::Image& AddImage(Engine::Ui::RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite,
                            Engine::Color color, const ImageLook& look = {});

// A label that takes no presses.
Engine::Ui::Text& AddText(Engine::Ui::RectTransform& rt, const std::string& s, float size, Engine::Color color,
                          bool bold, Engine::Ui::TextAnchor align = Engine::Ui::TextAnchor::MiddleCenter);

void AddGradient(Engine::Ui::RectTransform& rt, Engine::Color from, Engine::Color to, float angle = 90);

// An oversized dimmed quad behind a window, so it covers the screen while the window scales.
Engine::Ui::Image& Backdrop(Engine::Transform* root, const Engine::SpriteRegistry* sprites, Engine::Color color,
                            bool raycast = true);

struct CardLook {
    float radiusScale = 1.0f;
    bool shadow = true;
    float shadowAlpha = 0.85f;
};

// A centred rounded card over a soft shadow.
Engine::Ui::RectTransform& Card(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                Engine::Vector2 position, Engine::Vector2 size, Engine::Color fill,
                                const CardLook& look = {});

struct PillButtonLook {
    Engine::Vector2 size;
    std::string label;
    Engine::Color from, to;
    float labelSize = 72;
    Engine::Color labelColor = Engine::Color::white();
    // How much smaller than the button the label rect is.
    Engine::Vector2 labelInset{20, 20};
    // An optional icon left of the label.
    const char* icon = nullptr;
    bool shadow = true;
    float shadowAlpha = 0.85f;
};

// A centred rounded gradient button on a card with a bold label.
Engine::Ui::Button& PillButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                               Engine::Vector2 position, const PillButtonLook& look,
                               Engine::Ui::Text** labelOut = nullptr);

}  // namespace Veltro::Tools::Ui
