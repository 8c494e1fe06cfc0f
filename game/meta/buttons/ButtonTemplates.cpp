#include "game/meta/buttons/ButtonTemplates.h"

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

GDPR_Button& BuildPrivacyButton(Engine::Transform* parent, const Engine::SpriteRegistry* sprites, Vector2 position) {
    Engine::Ui::Button& button = BigButton("PrivacyButton", parent, sprites, position, {300, 96}, "Privacy",
                                           Hex(Grey1), Hex(Grey2), "lock", nullptr, false);
    return button.gameObject().AddComponent<GDPR_Button>();
}

}  // namespace Veltro::Granulo
