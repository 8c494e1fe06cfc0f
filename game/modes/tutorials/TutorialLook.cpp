/*
 * Small builders that create a rect, then add an image, text or gradient to it, and two larger
 * pieces made from them: the card and the hint caption. Place makes the rect and the Add functions
 * attach components to its object, so calls nest naturally. Images and texts start without
 * raycasts, and a caller that needs touches turns them on through the returned reference.
 */
#include "game/modes/tutorials/TutorialLook.h"

#include "game/modes/tutorials/TutorialExplanationText.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/Ui.h"

namespace Veltro::Modes {
namespace TutorialLook {

using namespace Engine::Ui;

Engine::Color Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

RectTransform& Place(const char* name, Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position,
                     Engine::Vector2 size) {
    RectTransform& rt = CreateRect(name, parent);
    // Both anchors are the same point, so the rect does not stretch with its parent and the size
    // delta is its actual size.
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Engine::Color color,
                Image::Type type, float radiusScale) {
    // A null registry or a null name gives an image without a sprite, which is how the builders
    // work without art.
    auto& image = rt.gameObject().AddComponent<Image>(sprites && sprite ? sprites->Find(sprite) : nullptr);
    image.SetColor(color);
    image.SetType(type);
    // radiusScale has an effect for sliced images alone; for other types it is ignored.
    if (type == Image::Type::Sliced) image.SetPixelsPerUnitMultiplier(radiusScale);
    image.SetRaycastTarget(false);
    return image;
}

Text& AddText(RectTransform& rt, const std::string& s, float size, Engine::Color color, bool bold, TextAnchor align) {
    auto& text = rt.gameObject().AddComponent<Text>(s);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(align);
    text.SetBold(bold);
    // Keeps a label from taking the press meant for the button beneath it.
    text.SetRaycastTarget(false);
    return text;
}

void AddGradient(RectTransform& rt, Engine::Color from, Engine::Color to, float angle) {
    auto& gradient = rt.gameObject().AddComponent<UiGradient>();
    gradient.SetColor1(from);
    gradient.SetColor2(to);
    gradient.SetAngle(angle);
}

RectTransform& Card(RectTransform& parent, const Engine::SpriteRegistry* sprites, Engine::Vector2 size) {
    // The shadow is a sibling made before the card, so it is drawn behind it. It is 45 larger on
    // each side and shifted down 22, so it shows 67 below and 23 above.
    RectTransform& shadow = Place("Shadow", &parent, {0.5f, 0.5f}, {0, -22}, {size.x + 90, size.y + 90});
    AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.9f}, Image::Type::Sliced, 1.8f);
    RectTransform& card = Place("Card", &parent, {0.5f, 0.5f}, {0, 0}, size);
    // The card takes touches itself, so they do not reach what lies behind it.
    AddImage(card, sprites, "rounded_rect_large", Engine::Color::white(), Image::Type::Sliced).SetRaycastTarget(true);
    AddGradient(card, Hex(0x222852), Hex(0x2C3366));
    return card;
}

}  // namespace TutorialLook

TutorialExplanationText& BuildTutorialCaption(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                              Engine::Vector2 position) {
    using namespace TutorialLook;
    using namespace Engine::Ui;
    RectTransform& root = Place("TutorialExplanationText", parent, {0.5f, 0.5f}, position, {940, 170});
    RectTransform& shadow = Place("Shadow", &root, {0.5f, 0.5f}, {0, -12}, {1000, 230});
    AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.7f}, Image::Type::Sliced, 1.8f);
    RectTransform& pill = Place("Pill", &root, {0.5f, 0.5f}, {0, 0}, {940, 170});
    AddImage(pill, sprites, "rounded_rect_large", Engine::Color::white(), Image::Type::Sliced, 0.7f);
    AddGradient(pill, Hex(0xFF6A3D), Hex(0xFFB347));
    Text& label = AddText(Place("Label", &root, {0.5f, 0.5f}, {0, 0}, {860, 150}), "", 60, Engine::Color::white(),
                          true, TextAnchor::MiddleCenter);
    // The component sits on the root, so scaling or hiding it moves shadow, pill and label
    // together.
    auto& caption = root.gameObject().AddComponent<TutorialExplanationText>();
    caption.label = &label;
    return caption;
}

}  // namespace Veltro::Modes
