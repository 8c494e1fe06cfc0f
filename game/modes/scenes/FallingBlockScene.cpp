#include "game/modes/scenes/FallingBlockScene.h"

#include "game/flow/modes/ModeContext.h"
#include "game/modes/scenes/FieldScene.h"
#include "game/modes/scenes/StageParts.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {
namespace {

using Engine::Vector2;
namespace Ui = Engine::Ui;
using Tools::Ui::Hex;
using Tools::Ui::Place;

constexpr int FieldOrder = 0;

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

    const float width = size.x * FieldStageLayout::FieldWidthFraction;
    // Room for the tallest field between the cards and the hint.
    const float maxHeight = 1560.0f;
    const float height = width * 140.0f / 80.0f;
    const Vector2 centre{0.0f, FieldStageLayout::FieldCentreY};

    const Stage::FieldFrame frame = Stage::BuildFieldFrame(top, sprites, centre, {width, height});

    // The next block, top right above the field.
    const float topY = centre.y + height * 0.5f;
    const float rowWidth = width + 160.0f;
    const float cardY = topY + 70.0f + FieldStageLayout::CardHeight * 0.5f;
    Ui::RectTransform& nextCard =
        Stage::BuildCard("NextCard", top, sprites, {rowWidth * 0.5f - FieldStageLayout::NextCardWidth * 0.5f, cardY},
                         {FieldStageLayout::NextCardWidth, FieldStageLayout::CardHeight});
    Tools::Ui::AddText(Place("NextTitle", &nextCard, {0.5f, 1}, {0, -50}, {FieldStageLayout::NextCardWidth, 50}), "NEXT",
                       38, Hex(0xB49EC0), true);
    Ui::RectTransform& next = Place("Next", &nextCard, {0.5f, 0.5f}, {0, -28}, {180, 180});
    Ui::RawImage& nextImage = Stage::AddBufferPicture(next);

    Ui::RectTransform& go = Stage::BuildCountDown(top, centre, width);
    Tools::Ui::AddText(Place("Hint", &top, {0.5f, 0}, {0, 110}, {size.x, 70}),
                       "drag to move   \xC2\xB7   tap to rotate   \xC2\xB7   swipe down to drop", 38, Hex(0x9C8AA8), false);

    auto& stage = root.AddComponent<FieldScene>();
    FieldSceneParts parts;
    parts.fieldGroup = frame.group;
    parts.picture = frame.picture;
    parts.fieldImage = frame.image;
    parts.nextImage = &nextImage;
    parts.background = &background;
    parts.countDown = &go;
    parts.maxWidth = width;
    parts.maxHeight = maxHeight;
    stage.SetParts(std::move(parts));
}

}  // namespace Veltro::Granulo
