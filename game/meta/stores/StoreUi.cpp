#include "game/meta/stores/StoreUi.h"

#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Veltro::Granulo::StoreUi {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;

Color Hex(unsigned rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

RectTransform& Place(const char* name, Engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = CreateRect(name, parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color color, bool sliced) {
    auto& image = rt.gameObject().AddComponent<Image>(sprites && sprite ? sprites->Find(sprite) : nullptr);
    image.SetColor(color);
    image.SetType(sliced ? Image::Type::Sliced : Image::Type::Simple);
    if (!sliced) image.SetPreserveAspect(true);
    return image;
}

Text& AddText(RectTransform& rt, const std::string& s, float size, Color color, bool bold) {
    auto& text = rt.gameObject().AddComponent<Text>(s);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetBold(bold);
    text.SetWrap(true);
    text.SetRaycastTarget(false);
    return text;
}

void Backdrop(Engine::Transform* root, const Engine::SpriteRegistry* sprites) {
    AddImage(Place("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {4000, 6000}), sprites, nullptr, Hex(0x05060F, 0.78f));
}

RectTransform& Card(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                    Vector2 size, Color fill, float radiusScale, bool withShadow) {
    if (withShadow) {
        RectTransform& shadow = Place("Shadow", parent, {0.5f, 0.5f}, position + Vector2{0, -18}, size + Vector2{90, 90});
        AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.85f}, true).SetPixelsPerUnitMultiplier(1.8f);
    }
    RectTransform& card = Place(name, parent, {0.5f, 0.5f}, position, size);
    AddImage(card, sprites, "rounded_rect_large", fill, true).SetPixelsPerUnitMultiplier(radiusScale);
    return card;
}

Button& BigButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                  Vector2 size, const std::string& label, Color from, Color to, const char* icon, Text** labelOut,
                  bool withShadow) {
    RectTransform& b = Card(name, parent, sprites, position, size, Color::white(), 0.7f, withShadow);
    auto& gradient = b.gameObject().AddComponent<UiGradient>();
    gradient.SetColor1(from);
    gradient.SetColor2(to);
    gradient.SetAngle(90);
    auto& button = b.gameObject().AddComponent<Button>();
    const float iconSize = size.y * 0.55f;
    float labelShift = 0;
    if (icon) {
        labelShift = iconSize * 0.6f;
        const float width = static_cast<float>(label.size()) * size.y * 0.21f + iconSize;
        AddImage(Place("Icon", &b, {0.5f, 0.5f}, {-width * 0.5f + iconSize * 0.3f, 2}, {iconSize, iconSize}), sprites,
                 icon, Color::white());
    }
    Text& text = AddText(Place("Label", &b, {0.5f, 0.5f}, {labelShift, 0}, size - Vector2{40 + labelShift * 2, 20}),
                         label, size.y * 0.38f, Color::white(), true);
    if (labelOut) *labelOut = &text;
    return button;
}

Button& CloseButton(Engine::Transform* card, const Engine::SpriteRegistry* sprites) {
    RectTransform& rt = Place("CloseButton", card, {1, 1}, {-70, -70}, {110, 110});
    AddImage(rt, sprites, "circle", Hex(0xEEF0F7));
    AddImage(Place("Icon", &rt, {0.5f, 0.5f}, {0, 0}, {56, 56}), sprites, "close", Hex(Muted));
    return rt.gameObject().AddComponent<Button>();
}

void IconBadge(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, const char* icon, Vector2 position,
               float size, Color tint) {
    RectTransform& badge = Place("Badge", parent, {0.5f, 1}, position, {size, size});
    AddImage(badge, sprites, "circle", {tint.r, tint.g, tint.b, 0.16f});
    RectTransform& inner = Place("BadgeInner", &badge, {0.5f, 0.5f}, {0, 0}, {size * 0.78f, size * 0.78f});
    AddImage(inner, sprites, "circle", tint);
    AddImage(Place("Icon", &inner, {0.5f, 0.5f}, {0, 0}, {size * 0.5f, size * 0.5f}), sprites, icon, Color::white());
}

}  // namespace Veltro::Granulo::StoreUi
