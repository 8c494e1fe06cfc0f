#include "framework/ui/ScaleWindowFader.h"
#include "game/meta/advertising/FakeAds.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Veltro::Granulo {

namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;

Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

RectTransform& Place(const char* name, Engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = CreateRect(name, parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color color,
                Image::Type type = Image::Type::Simple) {
    auto& image = rt.gameObject().AddComponent<Image>(sprites && sprite ? sprites->Find(sprite) : nullptr);
    image.SetColor(color);
    image.SetType(type);
    return image;
}

Text& AddText(RectTransform& rt, const std::string& s, float size, Color color, bool bold) {
    auto& text = rt.gameObject().AddComponent<Text>(s);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetBold(bold);
    text.SetRaycastTarget(false);
    return text;
}

RectTransform& Card(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                    Vector2 position, Vector2 size, Color fill, float radiusScale) {
    RectTransform& shadow = Place("Shadow", parent, {0.5f, 0.5f}, position + Vector2{0, -18}, size + Vector2{90, 90});
    AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.85f}, Image::Type::Sliced).SetPixelsPerUnitMultiplier(1.8f);
    RectTransform& card = Place(name, parent, {0.5f, 0.5f}, position, size);
    AddImage(card, sprites, "rounded_rect_large", fill, Image::Type::Sliced).SetPixelsPerUnitMultiplier(radiusScale);
    return card;
}

Button& CardButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                   Vector2 size, const char* label, Color from, Color to, Color labelColor) {
    RectTransform& b = Card(name, parent, sprites, position, size, Color::white(), 0.7f);
    auto& gradient = b.gameObject().AddComponent<UiGradient>();
    gradient.SetColor1(from);
    gradient.SetColor2(to);
    gradient.SetAngle(90);
    auto& button = b.gameObject().AddComponent<Button>();
    AddText(Place("Label", &b, {0.5f, 0.5f}, {0, 0}, size - Vector2{20, 20}), label, 66, labelColor, true);
    return button;
}

}  // namespace

Engine::GameObject& BuildFakeAdWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("FakeAdWindow", parent);
    root.Stretch();
    RectTransform& backdrop = Place("Backdrop", &root, {0.5f, 0.5f}, {0, 0}, {4000, 6000});
    AddImage(backdrop, sprites, nullptr, Hex(0x05060F, 0.82f));

    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1000, 1400}, Hex(0x1F2347), 1.0f);

    // The "ad" creative: a bright gradient panel with the ad badge.
    RectTransform& creative = Place("Creative", card, {0.5f, 1}, {0, -330}, {880, 540});
    AddImage(creative, sprites, "rounded_rect_large", Color::white(), Image::Type::Sliced).SetPixelsPerUnitMultiplier(1.4f);
    auto& glow = creative.gameObject().AddComponent<UiGradient>();
    glow.SetColor1(Hex(0x7F5AF0));
    glow.SetColor2(Hex(0xFF6AD5));
    glow.SetAngle(60);
    RectTransform& badge = Place("Badge", &creative, {0.5f, 0.5f}, {0, 40}, {240, 240});
    AddImage(badge, sprites, "circle", Color{1, 1, 1, 0.22f});
    AddImage(Place("Icon", &badge, {0.5f, 0.5f}, {0, 0}, {150, 150}), sprites, "ad", Color::white());
    AddText(Place("Tag", &creative, {0.5f, 0}, {0, 70}, {800, 90}), "Test ad", 56, Color{1, 1, 1, 0.9f}, true);

    Text& placement = AddText(Place("Placement", card, {0.5f, 1}, {0, -700}, {900, 120}), "", 84, Color::white(), true);

    // Shown only for rewarded videos.
    RectTransform& reward = Place("RewardMarker", card, {0.5f, 1}, {0, -820}, {640, 96});
    AddImage(reward, sprites, "rounded_rect", Hex(0xFFC94D, 0.18f), Image::Type::Sliced);
    AddImage(Place("Star", &reward, {0, 0.5f}, {70, 0}, {70, 70}), sprites, "star", Hex(0xFFC94D));
    AddText(Place("Label", &reward, {0.5f, 0.5f}, {35, 0}, {540, 90}), "Reward on finish", 42, Hex(0xFFD166), true);

    Button& watch = CardButton("WatchButton", card, sprites, {0, -380}, {720, 170}, "Watch", Hex(0x22C55E),
                               Hex(0x4ADE80), Color::white());
    Button& cancel = CardButton("CancelButton", card, sprites, {0, -580}, {720, 140}, "Cancel", Hex(0x2E335F),
                                Hex(0x3A4178), Hex(0xC9CDF2));

    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    auto& window = root.gameObject().AddComponent<FakeAdWindow>();
    window.SetView(placement, reward.gameObject(), watch, cancel);
    return root.gameObject();
}

}  // namespace Veltro::Granulo
