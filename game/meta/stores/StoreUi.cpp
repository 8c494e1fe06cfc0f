/*
 * Builds the visual pieces of the store windows by filling in fixed colours, sizes and sprite
 * names and handing them to the shared Tools::Ui toolkit. The image, backdrop, card and big button
 * builders are thin adapters that turn a few plain arguments into the toolkit's option structs.
 * The close button and the badge are put together here from nested rects, each inner one parented
 * to the one around it. No state is kept between calls.
 */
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

// Slicing and aspect are tied together: a sliced image fills its rect whatever the shape, while a
// simple one keeps the sprite's proportions.
Image& AddImage(RectTransform& rt, const Engine::SpriteRegistry* sprites, const char* sprite, Color color, bool sliced) {
    return Tools::Ui::AddImage(rt, sprites, sprite, color,
                               {.type = sliced ? Image::Type::Sliced : Image::Type::Simple, .preserveAspect = !sliced});
}

void Backdrop(Engine::Transform* root, const Engine::SpriteRegistry* sprites) {
    Tools::Ui::Backdrop(root, sprites, Hex(0x05060F, 0.78f));
}

RectTransform& Card(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                    Vector2 size, Color fill, float radiusScale, bool withShadow) {
    return Tools::Ui::Card(name, parent, sprites, position, size, fill,
                           {.radiusScale = radiusScale, .shadow = withShadow});
}

// The label's text size follows the button's height, so a button 100 units high gets 38-unit text.
Button& BigButton(const char* name, Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position,
                  Vector2 size, const std::string& label, Color from, Color to, const char* icon, Text** labelOut,
                  bool withShadow) {
    return Tools::Ui::PillButton(name, parent, sprites, position,
                                 {.size = size,
                                  .label = label,
                                  .from = from,
                                  .to = to,
                                  .labelSize = size.y * 0.38f,
                                  .labelInset = {40, 20},
                                  .icon = icon,
                                  .shadow = withShadow},
                                 labelOut);
}

Button& CloseButton(Engine::Transform* card, const Engine::SpriteRegistry* sprites) {
    RectTransform& rt = Place("CloseButton", card, {1, 1}, {-70, -70}, {110, 110});
    AddImage(rt, sprites, "circle", Hex(0xEEF0F7));
    AddImage(Place("Icon", &rt, {0.5f, 0.5f}, {0, 0}, {56, 56}), sprites, "close", Hex(Muted));
    // The Button goes on the circle's own object, the parent of the cross icon, so callers get the
    // root of the whole control.
    return rt.gameObject().AddComponent<Button>();
}

// Every layer is sized from the badge, not from its parent: for size 100 the halo is 100, the
// solid disc 78 and the icon 50.
void IconBadge(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, const char* icon, Vector2 position,
               float size, Color tint) {
    RectTransform& badge = Place("Badge", parent, {0.5f, 1}, position, {size, size});
    // The halo takes only the tint's colour and sets its own low alpha; the disc below uses the
    // tint unchanged.
    AddImage(badge, sprites, "circle", {tint.r, tint.g, tint.b, 0.16f});
    RectTransform& inner = Place("BadgeInner", &badge, {0.5f, 0.5f}, {0, 0}, {size * 0.78f, size * 0.78f});
    AddImage(inner, sprites, "circle", tint);
    AddImage(Place("Icon", &inner, {0.5f, 0.5f}, {0, 0}, {size * 0.5f, size * 0.5f}), sprites, icon, Color::white());
}

}  // namespace Veltro::Granulo::StoreUi
