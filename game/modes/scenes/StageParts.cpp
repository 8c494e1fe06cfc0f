/*
 * Builds the pieces of a field stage as trees of UI objects, creating them back to front because
 * later siblings draw over earlier ones. The background and the filming hand each make a canvas of
 * their own, while the field frame, cards and countdown hang under a parent the caller passes in.
 * Callers get back the rects or images they go on to use, and none of it is kept here.
 */
#include "game/modes/scenes/StageParts.h"

#include "game/shop/views/FieldSkinViews.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/settings/Settings.h"
#include "tools/tutorial/CreoHand.h"
#include "tools/tutorial/HandLook.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo::Stage {
namespace {

using Engine::Color;
using Engine::Vector2;
namespace Ui = Engine::Ui;
using Tools::Ui::Hex;
using Tools::Ui::Place;

constexpr int BackgroundOrder = -10;
// Over the windows, under the splash.
constexpr int CreoHandOrder = 50;

// Adds one frame layer around the group. The stretched anchors tie the layer to the group's rect,
// and the size delta then means the extra over that rect, half on each side: a grow of 26 reaches
// 13 units past every edge.
Ui::Image& Frame(const char* name, Ui::RectTransform& group, const Engine::SpriteRegistry& sprites, float grow, Color c,
                 const char* sprite, float radius) {
    Ui::RectTransform& rt = Place(name, &group, {0.5f, 0.5f}, {0, 0}, group.sizeDelta() + Vector2{grow, grow});
    // Changing the anchors changes what the size delta means, so the full size given to Place has
    // to be replaced by the bare extra below.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({grow, grow});
    return Tools::Ui::AddImage(rt, &sprites, sprite, c,
                               {.type = Ui::Image::Type::Sliced, .radiusScale = radius, .raycast = false});
}

}  // namespace

Ui::RectTransform& BuildBackground(const Engine::SpriteRegistry& sprites, float hazeY) {
    Engine::GameObject& root = Ui::CreateObject("BackgroundCanvas");
    root.AddComponent<Ui::Canvas>().SetSortingOrder(BackgroundOrder);
    Ui::RectTransform& back = Ui::CreateRect("Background", &root.transform());
    back.Stretch();
    // The gradient below tints this image, which takes no presses.
    back.gameObject().AddComponent<Ui::Image>().SetRaycastTarget(false);
    Tools::Ui::AddGradient(back, Hex(0x07060D), Hex(0x2A1B3D));
    // The haze is a sibling made after the gradient rect, so it draws over it and keeps its own
    // colour when a skin recolours the rect.
    Tools::Ui::AddImage(Place("Haze", &root.transform(), {0.5f, 0.5f}, {0, hazeY}, {1500, 1600}), &sprites, "glow",
                        Hex(0xFF8A3D, 0.16f), {.raycast = false});
    return back;
}

// Stacks shadow, glow, rim, well and picture in that order. With extras of 26 and 10, the rim
// shows 8 units wide around the well, and the well 5 units around the picture.
FieldFrame BuildFieldFrame(Engine::Transform& parent, const Engine::SpriteRegistry& sprites, Vector2 centre,
                           Vector2 size) {
    Ui::RectTransform& group = Place("FieldGroup", &parent, {0.5f, 0.5f}, centre, size);
    Frame("FieldShadow", group, sprites, 110, {0, 0, 0, 0.75f}, "shadow", 1.4f);
    Ui::Image& glow = Frame("FieldGlow", group, sprites, 60, Hex(0xFF9A4A, 0.22f), "shadow", 1.2f);
    Ui::Image& rim = Frame("FieldRim", group, sprites, 26, Hex(0x5A3A2A), "rounded_rect", 0.6f);
    Tools::Ui::AddGradient(static_cast<Ui::RectTransform&>(rim.gameObject().transform()), Hex(0x2E1E1A), Hex(0x7A5038));
    Ui::Image& well = Frame("FieldBack", group, sprites, 10, Hex(0x0D0A12), "rounded_rect", 0.5f);
    Tools::Ui::AddGradient(static_cast<Ui::RectTransform&>(well.gameObject().transform()), Hex(0x2A1A22), Hex(0x0B0910));
    // The glow, the rim and the well follow the equipped field skin.
    auto& frameSkin = group.gameObject().AddComponent<FieldSkinView>();
    // Looks the gradients up on the rim and the well, so both must have been added before this.
    frameSkin.look = {rim.gameObject().GetComponent<Ui::UiGradient>(), well.gameObject().GetComponent<Ui::UiGradient>(),
                      &glow};
    // Unlike the frames, the picture has a size of its own, so resizing the group has to be
    // matched by resizing the picture.
    Ui::RectTransform& picture = Place("Field", &group, {0.5f, 0.5f}, {0, 0}, size);
    return {&group, &picture, &AddBufferPicture(picture)};
}

Ui::RectTransform& BuildCard(const char* name, Engine::Transform& parent, const Engine::SpriteRegistry& sprites, Vector2 at,
                             Vector2 size) {
    Ui::RectTransform& card = Place(name, &parent, {0.5f, 0.5f}, at, size);
    // The shadow is 30 units larger on each side and shifted by -10, so it shows 20 units above
    // the card and 40 below.
    Tools::Ui::AddImage(Place("Shadow", &card, {0.5f, 0.5f}, {0, -10}, size + Vector2{60, 60}), &sprites, "shadow",
                        {0, 0, 0, 0.55f}, {.type = Ui::Image::Type::Sliced, .raycast = false});
    Ui::RectTransform& back = Place("Back", &card, {0.5f, 0.5f}, {0, 0}, size);
    Tools::Ui::AddImage(back, &sprites, "rounded_rect", Hex(0x1B1426),
                        {.type = Ui::Image::Type::Sliced, .radiusScale = 0.6f, .raycast = false});
    Tools::Ui::AddGradient(back, Hex(0x17111F), Hex(0x2A2038));
    // The returned rect is the bare parent of shadow and back; content added to it later draws
    // over both.
    return card;
}

Ui::RawImage& AddBufferPicture(Ui::RectTransform& rt) {
    auto& image = rt.gameObject().AddComponent<Ui::RawImage>();
    // V starts at 1 and runs by -1, so the picture's bottom edge samples v = 1 and its top edge v
    // = 0.
    image.SetUvRect({0, 1, 1, -1});  // the buffer's rows count from the bottom
    image.SetRaycastTarget(false);
    return image;
}

Ui::RectTransform& BuildCountDown(Engine::Transform& parent, Vector2 centre, float width) {
    Ui::RectTransform& go = Place("CountDown", &parent, {0.5f, 0.5f}, centre, {width, 200});
    Tools::Ui::AddText(go, "GO!", 150, Hex(0xFFE3C2), true);
    return go;
}

void BuildCreoHand(const Engine::SpriteRegistry& sprites) {
    // Leaves before creating anything, so a disabled hand adds no canvas to the scene.
    if (!Engine::LoadSettings<Tools::CreoHandSettings>("Settings/Granulo").enabled) return;
    Engine::GameObject& root = Ui::CreateObject("CreoHandCanvas");
    root.AddComponent<Ui::Canvas>().SetSortingOrder(CreoHandOrder);
    const Tools::HandLook look = Tools::BuildHandLook("CreoHand", root.transform(), sprites);
    auto& creoHand = look.root->gameObject().AddComponent<Tools::CreoHand>();
    creoHand.hand = static_cast<Engine::Transform*>(look.hand);
    creoHand.handShadow = static_cast<Engine::Transform*>(look.shadow);
}

}  // namespace Veltro::Granulo::Stage
