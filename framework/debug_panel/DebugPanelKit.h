#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {
class GameObject;
class SpriteRegistry;
class Transform;
namespace Ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Ui
}  // namespace Engine

// Building blocks of the debug panel's templates: rows stacked by the page, cells placed by
// fractions of their row's width, plain labels and rounded buttons.
namespace Orvane::DebugPanel::Kit {

inline constexpr float TextSize = 40.0f;
inline constexpr float RowHeight = 110.0f;

struct Palette {
    static Engine::Color Panel() { return {0.07f, 0.07f, 0.11f, 0.985f}; }
    static Engine::Color Text() { return {0.94f, 0.94f, 0.97f, 1.0f}; }
    static Engine::Color Dim() { return {0.62f, 0.64f, 0.72f, 1.0f}; }
    static Engine::Color Header() { return {1.0f, 0.82f, 0.35f, 1.0f}; }
    static Engine::Color Button() { return {0.23f, 0.36f, 0.85f, 1.0f}; }
    static Engine::Color Danger() { return {0.80f, 0.26f, 0.30f, 1.0f}; }
    static Engine::Color Good() { return {0.20f, 0.66f, 0.38f, 1.0f}; }
    static Engine::Color Well() { return {0.16f, 0.16f, 0.24f, 1.0f}; }
    static Engine::Color Line() { return {0.26f, 0.26f, 0.36f, 1.0f}; }
};

// A rect of a fixed height, laid out by the parent's column.
Engine::Ui::RectTransform& Row(const std::string& name, Engine::Transform* parent, float height = RowHeight);
// A rect over the parent's width from `from` to `to` (fractions), inset vertically.
Engine::Ui::RectTransform& Cell(const std::string& name, Engine::Transform* parent, float from, float to,
                                float inset = 10.0f);
// The whole parent rect.
Engine::Ui::RectTransform& Fill(const std::string& name, Engine::Transform* parent);
// A rect over a part of the parent: x and y from 0 to 1, inset by `inset` units.
Engine::Ui::RectTransform& Area(const std::string& name, Engine::Transform* parent, Engine::Vector2 min,
                                Engine::Vector2 max, float inset = 8.0f);
Engine::Ui::Text& Label(Engine::Ui::RectTransform& rt, const std::string& text, Engine::Color color = Palette::Text(),
                        float size = TextSize, Engine::Ui::TextAnchor align = Engine::Ui::TextAnchor::MiddleLeft,
                        bool bold = false);
// A rounded quad (a plain one without sprites).
Engine::Ui::Image& Panel(const Engine::SpriteRegistry* sprites, Engine::Ui::RectTransform& rt, Engine::Color color,
                         bool raycast = false);
// A rounded button with a centred bold caption.
Engine::Ui::Button& Button(const Engine::SpriteRegistry* sprites, Engine::Ui::RectTransform& rt, const std::string& caption,
                           Engine::Color color = Palette::Button(), Engine::Ui::Text** captionOut = nullptr,
                           float size = TextSize);
// A column that stacks its children at their own heights over its full width.
void Column(Engine::Ui::RectTransform& rt, float spacing = 6.0f, float padding = 0.0f);
// A row that shares its width between its children.
void Line(Engine::Ui::RectTransform& rt, float spacing = 14.0f);

}  // namespace Orvane::DebugPanel::Kit
