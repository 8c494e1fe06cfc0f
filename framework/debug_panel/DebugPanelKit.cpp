/*
 * Builds the panel's interface pieces in code. One group of functions creates a named rect under a
 * parent and anchors it; the other adds text, images, buttons or layout groups to a rect the
 * caller already has. They are meant to be chained: make a rect, then dress it. The returned
 * references point to components owned by their game objects.
 */
#include "framework/debug_panel/DebugPanelKit.h"

#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Orvane::DebugPanel::Kit {
// Both anchors lie on the parent's top edge, so the size delta's 0 means the full parent width and
// `height` is the actual height. The pivot at the top centre makes the row extend downwards.
Engine::Ui::RectTransform& Row(const std::string& name, Engine::Transform* parent, float height) {
    Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect(name, parent);
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, height});
    return rt;
}

Engine::Ui::RectTransform& Cell(const std::string& name, Engine::Transform* parent, float from, float to, float inset) {
    Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect(name, parent);
    rt.SetAnchors({from, 0}, {to, 1});
    // The anchors already span the parent's height, so this delta shortens it: in a row of 110 an
    // inset of 10 leaves 90. Nothing is taken from the width, so cells that share a fraction
    // touch.
    rt.SetSizeDelta({0, -2 * inset});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

Engine::Ui::RectTransform& Fill(const std::string& name, Engine::Transform* parent) {
    Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect(name, parent);
    rt.Stretch();
    return rt;
}

Engine::Ui::RectTransform& Area(const std::string& name, Engine::Transform* parent, Engine::Vector2 min,
                                Engine::Vector2 max, float inset) {
    Engine::Ui::RectTransform& rt = Engine::Ui::CreateRect(name, parent);
    rt.SetAnchors(min, max);
    // The insets pull the corners inwards from the anchors. In a 400 by 200 parent, min (0, 0),
    // max (0.5, 1) and inset 8 give x from 8 to 192 and y from 8 to 192.
    rt.SetOffsetMin({inset, inset});
    rt.SetOffsetMax({-inset, -inset});
    return rt;
}

Engine::Ui::Text& Label(Engine::Ui::RectTransform& rt, const std::string& s, Engine::Color color, float size,
                        Engine::Ui::TextAnchor align, bool bold) {
    auto& text = rt.gameObject().AddComponent<Engine::Ui::Text>(s);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(align);
    text.SetBold(bold);
    // Text lets the pointer through, so a caption does not catch presses meant for the button
    // beneath it.
    text.SetRaycastTarget(false);
    return text;
}

Engine::Ui::Image& Panel(const Engine::SpriteRegistry* sprites, Engine::Ui::RectTransform& rt, Engine::Color color, bool raycast) {
    auto& image = rt.gameObject().AddComponent<Engine::Ui::Image>(sprites ? sprites->Find("rounded_rect_large") : nullptr);
    if (sprites) {
        // Slicing keeps the rounded corners from stretching with the rect; without a registry
        // there is no sprite to slice.
        image.SetType(Engine::Ui::Image::Type::Sliced);
        image.SetPixelsPerUnitMultiplier(2.5f);
    }
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

Engine::Ui::Button& Button(const Engine::SpriteRegistry* sprites, Engine::Ui::RectTransform& rt, const std::string& caption, Engine::Color color,
                           Engine::Ui::Text** captionOut, float size) {
    // The background takes raycasts here because it is the surface that receives the button's
    // presses.
    Panel(sprites, rt, color, true);
    auto& button = rt.gameObject().AddComponent<Engine::Ui::Button>();
    Engine::Ui::Text& text = Label(Fill("Caption", &rt), caption, Palette::Text(), size,
                                   Engine::Ui::TextAnchor::MiddleCenter, true);
    if (captionOut) *captionOut = &text;
    return button;
}

// Only the width is set to be controlled, which is why rows keep the height given to them.
void Column(Engine::Ui::RectTransform& rt, float spacing, float padding) {
    auto& layout = rt.gameObject().AddComponent<Engine::Ui::VerticalLayoutGroup>();
    layout.spacing = spacing;
    layout.padding = {padding, padding, padding, padding};
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
}

void Line(Engine::Ui::RectTransform& rt, float spacing) {
    auto& layout = rt.gameObject().AddComponent<Engine::Ui::HorizontalLayoutGroup>();
    layout.spacing = spacing;
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    // Unlike Column, the group also controls its children's height.
    layout.childControlHeight = true;
}

}  // namespace Orvane::DebugPanel::Kit
