/*
 * Assembles the falling-block scene in code: mode context, background, field canvas with frame,
 * next-block card, countdown and hint, then the pointing hands. The field and the card are placed
 * by FieldStageLayout from the canvas size, so the field canvas has to be refreshed before that
 * size is read. The builder only creates and wires objects; a FieldScene on the field canvas
 * receives them as parts and runs them level by level.
 */
#include "game/modes/scenes/FallingBlockScene.h"

#include "game/flow/modes/ModeContext.h"
#include "game/modes/scenes/FieldScene.h"
#include "game/modes/scenes/StageParts.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tools/tutorial/HandLook.h"
#include "tools/tutorial/TutorialHand.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {
namespace {

using Engine::Vector2;
namespace Ui = Engine::Ui;
using Tools::Ui::Hex;
using Tools::Ui::Place;

constexpr int FieldOrder = 0;
// Over the field, under the windows: any window over the level hides the lessons.
constexpr int TutorialOrder = 5;

// The tutorials' pointing finger, hidden until a lesson shows it.
void BuildTutorialHand(const Engine::SpriteRegistry& sprites) {
    Engine::GameObject& root = Ui::CreateObject("TutorialCanvas");
    // The hand has a canvas of its own so that it can sort at 5, above the field canvas at 0.
    root.AddComponent<Ui::Canvas>().SetSortingOrder(TutorialOrder);
    const Tools::HandLook look = Tools::BuildHandLook("TutorialHand", root.transform(), sprites);
    auto& tutorialHand = look.root->gameObject().AddComponent<Tools::TutorialHand>();
    tutorialHand.canvasGroup = look.group;
    tutorialHand.hand = &look.hand->gameObject();
    tutorialHand.handTransform = static_cast<Engine::Transform*>(look.hand);
    tutorialHand.handShadow = static_cast<Engine::Transform*>(look.shadow);
}

}  // namespace

void BuildFallingBlockScene(Modes::GameModeType type, const Engine::SpriteRegistry& sprites) {
    Engine::GameObject::Create("ModeContext").AddComponent<Modes::ModeSceneContext>(type);

    Ui::RectTransform& background = Stage::BuildBackground(sprites, FieldStageLayout::FieldCentreY);

    Engine::GameObject& root = Ui::CreateObject("FieldCanvas");
    auto& canvas = root.AddComponent<Ui::Canvas>();
    canvas.SetSortingOrder(FieldOrder);
    canvas.Refresh();
    const Vector2 size = canvas.size();
    Engine::Transform& top = root.transform();

    // On a canvas 1200 wide, 1200 x 0.55 gives 660 and 660 x 1.75 gives 1155, centred at y -130.
    const FieldStageLayout::Box field = FieldStageLayout::Field(size);
    const float width = field.size.x;
    const float height = field.size.y;
    // Room for the tallest field between the cards and the hint.
    const float maxHeight = 1560.0f;
    const Vector2 centre = field.centre;

    const Stage::FieldFrame frame = Stage::BuildFieldFrame(top, sprites, centre, {width, height});

    // The next block, top right above the field.
    const FieldStageLayout::Box card = FieldStageLayout::NextCard(size);
    // With that 660 field the row is 820 wide, so the card's centre is at x 410 - 150 = 260 and y
    // -130 + 577.5 + 70 + 145 = 662.5.
    Ui::RectTransform& nextCard = Stage::BuildCard("NextCard", top, sprites, card.centre, card.size);
    Tools::Ui::AddText(Place("NextTitle", &nextCard, {0.5f, 1}, {0, -50}, {FieldStageLayout::NextCardWidth, 50}), "NEXT",
                       38, Hex(0xB49EC0), true);
    Ui::RectTransform& next = Place("Next", &nextCard, {0.5f, 0.5f}, {0, -28}, {180, 180});
    Ui::RawImage& nextImage = Stage::AddBufferPicture(next);

    Ui::RectTransform& go = Stage::BuildCountDown(top, centre, width);
    Tools::Ui::AddText(Place("Hint", &top, {0.5f, 0}, {0, 110}, {size.x, 70}),
                       "drag to move   \xC2\xB7   tap to rotate   \xC2\xB7   swipe down to drop", 38, Hex(0x9C8AA8), false);

    BuildTutorialHand(sprites);
    Stage::BuildCreoHand(sprites);

    // SetParts has to be called before the container injects the stage, because InjectFrom already
    // reads the parts to build the preview and the effects.
    auto& stage = root.AddComponent<FieldScene>();
    FieldSceneParts parts;
    parts.fieldGroup = frame.group;
    parts.picture = frame.picture;
    parts.fieldImage = frame.image;
    parts.nextImage = &nextImage;
    parts.background = &background;
    parts.countDown = &go;
    parts.maxWidth = width;
    // More than the starting height of 1155 in the example, so a field of 80 x 180 cells keeps the
    // full 660 width at 1485 high; narrowing begins above 1560.
    parts.maxHeight = maxHeight;
    stage.SetParts(std::move(parts));
}

}  // namespace Veltro::Granulo
