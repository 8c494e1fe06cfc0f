/*
 * Builds UI objects in layers of helpers: Place makes the rect, AddImage, AddText and AddGradient
 * put components on it, and Card and PillButton combine these into finished widgets. The helpers
 * return references to what they created, so callers can go on adjusting it.
 */
#include "tools/widgets/UiKit.h"

#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Veltro::Tools::Ui {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;

// Each byte is divided by 255: 0xFF8000 becomes red 1, green about 0.502 and blue 0.
Color Hex(unsigned rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

RectTransform& Place(const char* name, Engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = CreateRect(name, parent);
    // Both anchors share one point, so the size delta is the rect's actual size and does not
    // follow the parent's.
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color color,
                const ImageLook& look) {
    auto& image = rt.gameObject().AddComponent<Image>(sprites && sprite ? sprites->Find(sprite) : nullptr);
    image.SetColor(color);
    image.SetType(look.type);
    if (look.type == Image::Type::Sliced) image.SetPixelsPerUnitMultiplier(look.radiusScale);
    image.SetPreserveAspect(look.preserveAspect);
    image.SetRaycastTarget(look.raycast);
    return image;
}

Text& AddText(RectTransform& rt, const std::string& s, float size, Color color, bool bold, TextAnchor align) {
    auto& text = rt.gameObject().AddComponent<Text>(s);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(align);
    text.SetBold(bold);
    text.SetRaycastTarget(false);
    return text;
}

void AddGradient(RectTransform& rt, Color from, Color to, float angle) {
    auto& gradient = rt.gameObject().AddComponent<UiGradient>();
    gradient.SetColor1(from);
    gradient.SetColor2(to);
    gradient.SetAngle(angle);
}

Image& Backdrop(Engine::Transform* root, const Engine::SpriteRegistry* sprites, Color color, bool raycast) {
    return AddImage(Place("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {4000, 6000}), sprites, nullptr, color,
                    {.raycast = raycast});
}

RectTransform& Card(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                    Vector2 size, Color fill, const CardLook& look) {
    if (look.shadow) {
        // A sibling of the card rather than a child, so moving the returned card leaves the shadow
        // behind. A 400 x 200 card at the origin gets a 490 x 290 shadow at y = -18.
        RectTransform& shadow = Place("Shadow", parent, {0.5f, 0.5f}, position + Vector2{0, -18}, size + Vector2{90, 90});
        AddImage(shadow, sprites, "shadow", {0, 0, 0, look.shadowAlpha}, {.type = Image::Type::Sliced, .radiusScale = 1.8f});
    }
    RectTransform& card = Place(name, parent, {0.5f, 0.5f}, position, size);
    AddImage(card, sprites, "rounded_rect_large", fill, {.type = Image::Type::Sliced, .radiusScale = look.radiusScale});
    return card;
}

Button& PillButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                   const PillButtonLook& look, Text** labelOut) {
    const Vector2 size = look.size;
    RectTransform& b = Card(name, parent, sprites, position, size, Color::white(),
                            {.radiusScale = 0.7f, .shadow = look.shadow, .shadowAlpha = look.shadowAlpha});
    AddGradient(b, look.from, look.to);
    auto& button = b.gameObject().AddComponent<Button>();
    const float iconSize = size.y * 0.55f;
    float labelShift = 0;
    if (look.icon) {
        labelShift = iconSize * 0.6f;
        // Estimates the width of label plus icon from the string's byte count, so multi-byte
        // characters count more than once. For a height of 200 and a 4-byte label, the icon is 110
        // wide, the estimate is 168 + 110 = 278, and the icon sits at x = -139 + 33 = -106.
        const float width = static_cast<float>(look.label.size()) * size.y * 0.21f + iconSize;
        AddImage(Place("Icon", &b, {0.5f, 0.5f}, {-width * 0.5f + iconSize * 0.3f, 2}, {iconSize, iconSize}), sprites,
                 look.icon, Color::white(), {.preserveAspect = true});
    }
    // The label moves right by the shift and narrows by twice that, which keeps its right edge in
    // place: a width of 600, an inset of 20 and a shift of 66 give a 448 wide label ending at 290,
    // as it would without an icon.
    Text& text = AddText(
        Place("Label", &b, {0.5f, 0.5f}, {labelShift, 0}, size - Vector2{look.labelInset.x + labelShift * 2, look.labelInset.y}),
        look.label, look.labelSize, look.labelColor, true);
    if (labelOut) *labelOut = &text;
    return button;
}

}  // namespace Veltro::Tools::Ui
