#include "game/meta/buttons/ButtonTemplates.h"

#include "game/meta/buttons/LivesCounterDisplay.h"
#include "game/meta/buttons/PrivacyButton.h"
#include "game/meta/stores/StoreUi.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Veltro::Granulo {

using Engine::Vector2;
using namespace StoreUi;

namespace {

constexpr int HeartCount = 5;
constexpr float HeartSize = 64.0f;
constexpr float HeartGap = 12.0f;

}  // namespace

LivesCouterDisplayController& BuildHeartsCounter(Engine::Transform* parent, const Engine::SpriteRegistry* sprites,
                                                 Vector2 position) {
    const float width = HeartCount * HeartSize + (HeartCount - 1) * HeartGap;
    Engine::Ui::RectTransform& root = Place("HeartsCounter", parent, {0.5f, 0.5f}, position, {width, HeartSize});
    auto& controller = root.gameObject().AddComponent<LivesCouterDisplayController>();

    Engine::Ui::RectTransform& row = Place("FiveOrLessLives", &root, {0.5f, 0.5f}, {0, 0}, {width, HeartSize});
    for (int i = 0; i < HeartCount; ++i) {
        const float x = -width * 0.5f + HeartSize * 0.5f + static_cast<float>(i) * (HeartSize + HeartGap);
        Engine::Ui::RectTransform& heart = Place("Heart", &row, {0.5f, 0.5f}, {x, 0}, {HeartSize, HeartSize});
        auto& look = heart.gameObject().AddComponent<HeartLook>();
        look.image = &AddImage(heart, sprites, "heart", look.emptyColor);
        controller.animatorsList.push_back(&look);
    }
    controller.fiveOrLessLives = &row.gameObject();

    Engine::Ui::RectTransform& many = Place("SixOrMoreLives", &root, {0.5f, 0.5f}, {0, 0}, {width, HeartSize});
    AddImage(Place("Heart", &many, {0.5f, 0.5f}, {-HeartSize * 0.6f, 0}, {HeartSize, HeartSize}), sprites, "heart",
             Hex(Red));
    Engine::Ui::RectTransform& amount =
        Place("Count", &many, {0.5f, 0.5f}, {HeartSize * 0.6f, 0}, {HeartSize * 1.6f, HeartSize});
    controller.sixOrMoreAmount = &AddText(amount, "6", HeartSize * 0.7f, Engine::Color::white(), true);
    controller.sixOrMoreLives = &many.gameObject();
    many.gameObject().SetActive(false);
    return controller;
}

GDPR_Button& BuildPrivacyButton(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position) {
    Engine::Ui::Button& button = BigButton("PrivacyButton", parent, sprites, position, {300, 96}, "Privacy",
                                           Hex(Grey1), Hex(Grey2), "lock", nullptr, false);
    return button.gameObject().AddComponent<GDPR_Button>();
}

}  // namespace Veltro::Granulo
