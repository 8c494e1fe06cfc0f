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
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {

namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Engine::Ui;
using namespace Tools::Ui;

// Both buttons of the card go through here, so they share the label size of 66 and differ only in
// name, place, size, text and colours.
Button& CardButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                   Vector2 size, const char* label, Color from, Color to, Color labelColor) {
    return PillButton(name, parent, sprites, position,
                      {.size = size, .label = label, .from = from, .to = to, .labelSize = 66, .labelColor = labelColor});
}

}  // namespace

Engine::GameObject& BuildFakeAdWindow(Engine::Transform* parent, const Engine::SpriteRegistry* sprites) {
    RectTransform& root = CreateRect("FakeAdWindow", parent);
    root.Stretch();
    Backdrop(&root, sprites, Hex(0x05060F, 0.82f));

    Engine::Transform* card = &Card("Card", &root, sprites, {0, 0}, {1000, 1400}, Hex(0x1F2347));

    // The "ad" creative: a bright gradient panel with the ad badge.
    RectTransform& creative = Place("Creative", card, {0.5f, 1}, {0, -330}, {880, 540});
    AddImage(creative, sprites, "rounded_rect_large", Color::white(), {.type = Image::Type::Sliced, .radiusScale = 1.4f});
    AddGradient(creative, Hex(0x7F5AF0), Hex(0xFF6AD5), 60);
    RectTransform& badge = Place("Badge", &creative, {0.5f, 0.5f}, {0, 40}, {240, 240});
    AddImage(badge, sprites, "circle", Color{1, 1, 1, 0.22f});
    AddImage(Place("Icon", &badge, {0.5f, 0.5f}, {0, 0}, {150, 150}), sprites, "ad", Color::white());
    AddText(Place("Tag", &creative, {0.5f, 0}, {0, 70}, {800, 90}), "Test ad", 56, Color{1, 1, 1, 0.9f}, true);

    // Starts empty; FakeAdWindow::Start writes the placement name into it.
    Text& placement = AddText(Place("Placement", card, {0.5f, 1}, {0, -700}, {900, 120}), "", 84, Color::white(), true);

    // Shown only for rewarded videos.
    RectTransform& reward = Place("RewardMarker", card, {0.5f, 1}, {0, -820}, {640, 96});
    AddImage(reward, sprites, "rounded_rect", Hex(0xFFC94D, 0.18f), {.type = Image::Type::Sliced});
    AddImage(Place("Star", &reward, {0, 0.5f}, {70, 0}, {70, 70}), sprites, "star", Hex(0xFFC94D));
    AddText(Place("Label", &reward, {0.5f, 0.5f}, {35, 0}, {540, 90}), "Reward on finish", 42, Hex(0xFFD166), true);

    // The buttons have their own fixed offsets, so hiding the reward marker for an interstitial
    // leaves a gap above them and moves nothing.
    Button& watch = CardButton("WatchButton", card, sprites, {0, -380}, {720, 170}, "Watch", Hex(0x22C55E),
                               Hex(0x4ADE80), Color::white());
    Button& cancel = CardButton("CancelButton", card, sprites, {0, -580}, {720, 140}, "Close", Hex(0x2E335F),
                                Hex(0x3A4178), Hex(0xC9CDF2));

    root.gameObject().AddComponent<Orvane::Ui::ScaleWindowFader>();
    auto& window = root.gameObject().AddComponent<FakeAdWindow>();
    // Start writes the placement text and the marker's visibility through these references and
    // skips the ones that are not set, so the wiring has to come before it. The watch label is
    // looked up among the button's children because CardButton returns only the button; without a
    // label the countdown still locks and unlocks the button.
    window.SetView(placement, reward.gameObject(), watch, cancel, watch.gameObject().GetComponentInChildren<Text>(true));
    return root.gameObject();
}

}  // namespace Veltro::Granulo
