/*
 * Builds the survey strip as two overlapping groups of equal size under one root: the question
 * with its two answer buttons, and a thank-you line with a coin. The thanks group starts hidden,
 * so the strip first reads as a question. Once both halves exist, a LevelSurveyView on the root is
 * given pointers to the buttons, both groups and the phrase text, and a reference to it goes back
 * to the caller.
 */
#include "game/flow/windows/SurveyPanel.h"

#include "game/meta/analytics/LevelSurvey.h"
#include "platform/art/SpriteRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "tools/widgets/UiKit.h"

namespace Veltro::Granulo {
namespace {

using Engine::Color;
using Engine::Vector2;
namespace Ui = Engine::Ui;
using Tools::Ui::Hex;
using Tools::Ui::Place;

constexpr Vector2 PanelSize{760, 130};

Ui::Button& Answer(const char* name, Ui::RectTransform& panel, const Engine::SpriteRegistry* sprites, float x,
                   Color from, Color to, const char* icon) {
    Ui::RectTransform& face = Place(name, &panel, {0.5f, 0.5f}, {x, 0}, {100, 100});
    Tools::Ui::AddImage(face, sprites, "circle", Color::white());
    Tools::Ui::AddGradient(face, from, to);
    // The icon takes no raycasts, so a tap on it lands on the face, the object that carries the
    // Button.
    Tools::Ui::AddImage(Place("Icon", &face, {0.5f, 0.5f}, {0, 0}, {56, 56}), sprites, icon, Color::white(),
                        {.raycast = false});
    return face.gameObject().AddComponent<Ui::Button>();
}

}  // namespace

LevelSurveyView& BuildSurveyPanel(Engine::Transform& parent, const Engine::SpriteRegistry* sprites, Vector2 anchor,
                                  Vector2 centre) {
    Ui::RectTransform& root = Place("Survey", &parent, anchor, centre, PanelSize);

    Ui::RectTransform& ask = Place("Ask", &root, {0.5f, 0.5f}, {0, 0}, PanelSize);
    Tools::Ui::AddImage(ask, sprites, "rounded_rect", Hex(0x000000, 0.2f),
                        {.type = Ui::Image::Type::Sliced, .radiusScale = 1.2f, .raycast = false});
    Tools::Ui::AddText(Place("Question", &ask, {0.5f, 0.5f}, {-120, 0}, {480, 110}), "Enjoyed it?", 54,
                       Hex(0xE6DDF5), true);
    // Centres 116 apart with faces 100 wide leave a gap of 16: 150 to 250 and 266 to 366, inside
    // the panel's right edge at 380.
    Ui::Button& like = Answer("Like", ask, sprites, 200, Hex(0x22A55A), Hex(0x6BE38C), "check");
    Ui::Button& dislike = Answer("Dislike", ask, sprites, 316, Hex(0xC2418F), Hex(0xFF8A7A), "close");
    auto& askGroup = ask.gameObject().AddComponent<Ui::CanvasGroup>();

    Ui::RectTransform& thanks = Place("Thanks", &root, {0.5f, 0.5f}, {0, 0}, PanelSize);
    Ui::Text& phrase = Tools::Ui::AddText(Place("Phrase", &thanks, {0.5f, 0.5f}, {-40, 0}, {660, 110}), "", 40,
                                          Hex(0xFFE08A), true);
    Tools::Ui::AddImage(Place("Coin", &thanks, {0.5f, 0.5f}, {335, 0}, {70, 70}), sprites, "coin", Hex(0xFFC83D),
                        {.raycast = false});
    auto& thanksGroup = thanks.gameObject().AddComponent<Ui::CanvasGroup>();
    thanksGroup.SetAlpha(0.0f);
    // Zero alpha alone would still let this later, overlapping group catch taps meant for the
    // answers beneath it.
    thanksGroup.SetBlocksRaycasts(false);

    auto& view = root.gameObject().AddComponent<LevelSurveyView>();
    view.likeButton = &like;
    view.dislikeButton = &dislike;
    view.surveyPanel = &askGroup;
    view.completeSurveyPanel = &thanksGroup;
    view.finalPhrase = &phrase;
    return view;
}

}  // namespace Veltro::Granulo
