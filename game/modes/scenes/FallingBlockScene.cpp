#include "game/modes/scenes/FallingBlockScene.h"

#include "game/flow/modes/ModeContext.h"
#include "game/modes/scenes/FieldScene.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tools/tutorial/TutorialHand.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {
namespace {

using Engine::Color;
using Engine::Vector2;
namespace Ui = Engine::Ui;
using Tools::Ui::Hex;
using Tools::Ui::Place;

constexpr int BackgroundOrder = -10;
constexpr int FieldOrder = 0;
// Over the field, under the windows: any window over the level hides the lessons.
constexpr int TutorialOrder = 5;

Ui::Image& Frame(const char* name, Ui::RectTransform& group, const Engine::SpriteRegistry& sprites, float grow, Color c,
                 const char* sprite, float radius) {
    Ui::RectTransform& rt = Place(name, &group, {0.5f, 0.5f}, {0, 0}, group.sizeDelta() + Vector2{grow, grow});
    // Frames follow the picture's size as the field's aspect changes.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({grow, grow});
    return Tools::Ui::AddImage(rt, &sprites, sprite, c,
                               {.type = Ui::Image::Type::Sliced, .radiusScale = radius, .raycast = false});
}

Ui::RectTransform& Card(const char* name, Engine::Transform& parent, const Engine::SpriteRegistry& sprites, Vector2 at,
                        Vector2 size) {
    Ui::RectTransform& card = Place(name, &parent, {0.5f, 0.5f}, at, size);
    Tools::Ui::AddImage(Place("Shadow", &card, {0.5f, 0.5f}, {0, -10}, size + Vector2{60, 60}), &sprites, "shadow",
                        {0, 0, 0, 0.55f}, {.type = Ui::Image::Type::Sliced, .raycast = false});
    Ui::RectTransform& back = Place("Back", &card, {0.5f, 0.5f}, {0, 0}, size);
    Tools::Ui::AddImage(back, &sprites, "rounded_rect", Hex(0x1B1426),
                        {.type = Ui::Image::Type::Sliced, .radiusScale = 0.6f, .raycast = false});
    Tools::Ui::AddGradient(back, Hex(0x17111F), Hex(0x2A2038));
    return card;
}

void BuildBackground(const Engine::SpriteRegistry& sprites, Ui::RectTransform*& background) {
    Engine::GameObject& root = Ui::CreateObject("BackgroundCanvas");
    root.AddComponent<Ui::Canvas>().SetSortingOrder(BackgroundOrder);
    Ui::RectTransform& back = Ui::CreateRect("Background", &root.transform());
    back.Stretch();
    back.gameObject().AddComponent<Ui::Image>().SetRaycastTarget(false);
    Tools::Ui::AddGradient(back, Hex(0x07060D), Hex(0x2A1B3D));
    background = &back;
    // A warm haze behind the field.
    Tools::Ui::AddImage(Place("Haze", &root.transform(), {0.5f, 0.5f}, {0, FieldStageLayout::FieldCentreY}, {1500, 1600}),
                        &sprites, "glow", Hex(0xFF8A3D, 0.16f), {.raycast = false});
}

// The tutorials' pointing finger: a fingertip over its shadow, hidden until a lesson shows it.
void BuildTutorialHand(const Engine::SpriteRegistry& sprites) {
    Engine::GameObject& root = Ui::CreateObject("TutorialCanvas");
    root.AddComponent<Ui::Canvas>().SetSortingOrder(TutorialOrder);
    Ui::RectTransform& hand = Place("TutorialHand", &root.transform(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& group = hand.gameObject().AddComponent<Ui::CanvasGroup>();
    Ui::RectTransform& shadow = Place("Shadow", &hand, {0.5f, 0.5f}, {14, -18}, {150, 150});
    Tools::Ui::AddImage(shadow, &sprites, "circle", {0, 0, 0, 0.35f}, {.raycast = false});
    Ui::RectTransform& finger = Place("Finger", &hand, {0.5f, 0.5f}, {0, 0}, {150, 150});
    Tools::Ui::AddImage(Place("Glow", &finger, {0.5f, 0.5f}, {0, 0}, {230, 230}), &sprites, "glow",
                        Hex(0xFFE3C2, 0.45f), {.raycast = false});
    Tools::Ui::AddImage(finger, &sprites, "circle", Hex(0xFFF4E6, 0.95f), {.raycast = false});
    Tools::Ui::AddImage(Place("Tip", &finger, {0.5f, 0.5f}, {0, 0}, {86, 86}), &sprites, "circle", Hex(0xFF8A3D),
                        {.raycast = false});
    auto& tutorialHand = hand.gameObject().AddComponent<Tools::TutorialHand>();
    tutorialHand.canvasGroup = &group;
    tutorialHand.hand = &finger.gameObject();
    tutorialHand.handTransform = static_cast<Engine::Transform*>(&finger);
    tutorialHand.handShadow = static_cast<Engine::Transform*>(&shadow);
}

}  // namespace

void BuildFallingBlockScene(Modes::GameModeType type, const Engine::SpriteRegistry& sprites) {
    Engine::GameObject::Create("ModeContext").AddComponent<Modes::ModeSceneContext>(type);

    Ui::RectTransform* background = nullptr;
    BuildBackground(sprites, background);

    Engine::GameObject& root = Ui::CreateObject("FieldCanvas");
    auto& canvas = root.AddComponent<Ui::Canvas>();
    canvas.SetSortingOrder(FieldOrder);
    canvas.Refresh();
    const Vector2 size = canvas.size();
    Engine::Transform& top = root.transform();

    const FieldStageLayout::Box field = FieldStageLayout::Field(size);
    const float width = field.size.x;
    const float height = field.size.y;
    // Room for the tallest field between the cards and the hint.
    const float maxHeight = 1560.0f;
    const Vector2 centre = field.centre;

    // The picture bounces with its frame; the group is exactly the picture's rect.
    Ui::RectTransform& group = Place("FieldGroup", &top, {0.5f, 0.5f}, centre, {width, height});
    Frame("FieldShadow", group, sprites, 110, {0, 0, 0, 0.75f}, "shadow", 1.4f);
    Frame("FieldGlow", group, sprites, 60, Hex(0xFF9A4A, 0.22f), "shadow", 1.2f);
    Ui::Image& rim = Frame("FieldRim", group, sprites, 26, Hex(0x5A3A2A), "rounded_rect", 0.6f);
    Tools::Ui::AddGradient(static_cast<Ui::RectTransform&>(rim.gameObject().transform()), Hex(0x2E1E1A), Hex(0x7A5038));
    Ui::Image& well = Frame("FieldBack", group, sprites, 10, Hex(0x0D0A12), "rounded_rect", 0.5f);
    Tools::Ui::AddGradient(static_cast<Ui::RectTransform&>(well.gameObject().transform()), Hex(0x2A1A22), Hex(0x0B0910));
    Ui::RectTransform& picture = Place("Field", &group, {0.5f, 0.5f}, {0, 0}, {width, height});
    auto& fieldImage = picture.gameObject().AddComponent<Ui::RawImage>();
    fieldImage.SetUvRect({0, 1, 1, -1});  // the buffer's rows count from the bottom
    fieldImage.SetRaycastTarget(false);

    // The next block, top right above the field.
    const FieldStageLayout::Box card = FieldStageLayout::NextCard(size);
    Ui::RectTransform& nextCard = Card("NextCard", top, sprites, card.centre, card.size);
    Tools::Ui::AddText(Place("NextTitle", &nextCard, {0.5f, 1}, {0, -50}, {FieldStageLayout::NextCardWidth, 50}), "NEXT",
                       38, Hex(0xB49EC0), true);
    Ui::RectTransform& next = Place("Next", &nextCard, {0.5f, 0.5f}, {0, -28}, {180, 180});
    auto& nextImage = next.gameObject().AddComponent<Ui::RawImage>();
    nextImage.SetUvRect({0, 1, 1, -1});
    nextImage.SetRaycastTarget(false);

    Ui::RectTransform& go = Place("CountDown", &top, {0.5f, 0.5f}, centre, {width, 200});
    Tools::Ui::AddText(go, "GO!", 150, Hex(0xFFE3C2), true);
    Tools::Ui::AddText(Place("Hint", &top, {0.5f, 0}, {0, 110}, {size.x, 70}),
                       "drag to move   \xC2\xB7   tap to rotate   \xC2\xB7   swipe down to drop", 38, Hex(0x9C8AA8), false);

    BuildTutorialHand(sprites);

    auto& stage = root.AddComponent<FieldScene>();
    FieldSceneParts parts;
    parts.fieldGroup = &group;
    parts.picture = &picture;
    parts.fieldImage = &fieldImage;
    parts.nextImage = &nextImage;
    parts.background = background;
    parts.countDown = &go;
    parts.maxWidth = width;
    parts.maxHeight = maxHeight;
    stage.SetParts(std::move(parts));
}

}  // namespace Veltro::Granulo
