/*
 * Builds the window objects the tests instantiate, in code rather than from asset files. One
 * builder makes an empty rect with a chosen window class, and the other makes a styled card out of
 * small helpers that create a rect, then hang an image, text or button on it. Both add the fader
 * before the window component, so it is already on the object when the window's Awake runs. Child
 * order matters too, because later siblings are drawn over earlier ones.
 */
#include "SampleWindows.h"

#include "framework/ui/ScaleWindowFader.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace WindowTest {
namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;

// Splits 0xRRGGBB into channels from 0 to 1, with alpha passed separately. 0xFF6A3D gives 255/255
// = 1, 106/255 = 0.416 and 61/255 = 0.239. Bits above the lowest 24 are masked away.
Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Both anchors are the same point, so the rect keeps its given size instead of stretching with the
// parent, and the position is an offset from that point.
RectTransform& Place(const char* name, Engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = CreateRect(name, parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color color,
                Image::Type type = Image::Type::Simple) {
    // Without a registry or a sprite name the image gets a null sprite and shows as a plain quad,
    // so callers can pass null for either.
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
    // Text takes no raycasts, so a press on a button's label reaches the button under it.
    text.SetRaycastTarget(false);
    return text;
}

RectTransform& Card(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                    Vector2 size, Color fill, float radiusScale) {
    // The shadow is created before the card and under the same parent, so it is drawn beneath it.
    // It is 90 units larger on both axes and 18 lower: a 1000 x 1120 card gets a 1090 x 1210
    // shadow.
    RectTransform& shadow =
        Place("Shadow", parent, {0.5f, 0.5f}, position + Vector2{0, -18}, size + Vector2{90, 90});
    AddImage(shadow, sprites, "shadow", {0, 0, 0, 0.9f}, Image::Type::Sliced).SetPixelsPerUnitMultiplier(1.8f);
    RectTransform& card = Place(name, parent, {0.5f, 0.5f}, position, size);
    AddImage(card, sprites, "rounded_rect_large", fill, Image::Type::Sliced).SetPixelsPerUnitMultiplier(radiusScale);
    return card;
}

RectTransform& CardButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                          Vector2 position, const char* label, Color from, Color to) {
    // Card returns the face and not the shadow, so the gradient, the button and the label all sit
    // on the face.
    RectTransform& b = Card(name, parent, sprites, position, {400, 170}, Color::white(), 0.7f);
    auto& gradient = b.gameObject().AddComponent<UiGradient>();
    gradient.SetColor1(from);
    gradient.SetColor2(to);
    gradient.SetAngle(90);
    b.gameObject().AddComponent<Button>();
    AddText(Place("Label", &b, {0.5f, 0.5f}, {0, 0}, {380, 150}), label, 72, Color::white(), true);
    return b;
}

}  // namespace

template <class TWindow>
Engine::GameObject& BuildBare(Engine::Transform* parent, const char* name, bool scaleFader) {
    RectTransform& rt = CreateRect(name, parent);
    rt.SetSizeDelta({600, 400});
    // Must come before the window component. A window that has no fader is given a default one,
    // which would open it without the scale effect.
    if (scaleFader) rt.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    rt.gameObject().AddComponent<TWindow>();
    return rt.gameObject();
}

// The header only declares the template, so each window class passed to BuildBare needs an
// instantiation here. Without it the tests using that class fail to link.
template Engine::GameObject& BuildBare<SampleWindow>(Engine::Transform*, const char*, bool);
template Engine::GameObject& BuildBare<OtherWindow>(Engine::Transform*, const char*, bool);
template Engine::GameObject& BuildBare<PopupWindow>(Engine::Transform*, const char*, bool);
template Engine::GameObject& BuildBare<OptionsWindow>(Engine::Transform*, const char*, bool);

Engine::GameObject& BuildSampleCard(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("SampleWindow", parent);
    root.Stretch();
    // Oversized, so the backdrop still covers the screen while the window is scaled down.
    RectTransform& backdrop = Place("Backdrop", &root, {0.5f, 0.5f}, {0, 0}, {4000, 6000});
    AddImage(backdrop, sprites, nullptr, Hex(0x05060F, 0.72f));

    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1000, 1120}, Hex(0x272D5C), 1.0f);
    // The badge, title and body are anchored to the card's top edge, so their negative offsets
    // count down from it: 170, 380 and 560 units.
    RectTransform& badge = Place("Badge", card, {0.5f, 1}, {0, -170}, {220, 220});
    AddImage(badge, sprites, "circle", Hex(0xFFB347, 0.2f));
    AddImage(Place("Star", &badge, {0.5f, 0.5f}, {0, 0}, {150, 150}), sprites, "star", Hex(0xFFC94D));
    AddText(Place("Title", card, {0.5f, 1}, {0, -380}, {900, 130}), "Level complete", 96, Color::white(), true);
    AddText(Place("Body", card, {0.5f, 1}, {0, -560}, {820, 200}),
            "You cleared <color=#FFD166><b>12 rows</b></color> of sand. Keep going or take a break.", 54,
            Hex(0xC9CDF2), false);
    // The buttons are 400 wide and their centres are 450 apart, which leaves a gap of 50 between
    // them.
    CardButton("Home", card, sprites, {-225, -400}, "Home", Hex(0x3A4178), Hex(0x4A52A0));
    CardButton("Next", card, sprites, {225, -400}, "Next", Hex(0xFF6A3D), Hex(0xFFB347));

    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    root.gameObject().AddComponent<SampleWindow>();
    return root.gameObject();
}

}  // namespace WindowTest
