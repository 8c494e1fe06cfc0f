/*
 * Hands one sprite registry to the template registrations of the game's windows, and registers the
 * fake ad and privacy windows directly through small builder callbacks.
 */
#include "app/root/GameTemplates.h"

#include "game/flow/windows/WindowTemplates.h"
#include "game/meta/advertising/FakeAds.h"
#include "game/meta/buttons/ButtonTemplates.h"
#include "game/meta/buttons/PrivacyButton.h"
#include "platform/engine/GameObject.h"
#include "game/meta/revive/ReviveWindowTemplate.h"
#include "game/meta/stores/StoreTemplates.h"
#include "game/modes/prepare/GoalExplanationWindow.h"
#include "game/modes/shared/SettingsWindowTemplate.h"
#include "game/modes/tutorials/InstructionWindowGranulo.h"
#include "game/modes/wiring/WindowTemplateLists.h"
#include "game/shop/window/ShopWindowTemplate.h"
#include "platform/engine/Templates.h"

namespace Veltro::Granulo {

void RegisterGameTemplates(const Engine::SpriteRegistry& sprites) {
    // The callbacks below keep this pointer, so the registry has to outlive the registered
    // templates.
    const Engine::SpriteRegistry* art = &sprites;
    RegisterFlowWindowTemplates(art);
    RegisterStoreWindowTemplates(art);
    RegisterReviveWindowTemplate(art);
    // The settings template gets its privacy behaviour from here: the callback adds the component
    // to the button it is given.
    Modes::RegisterSettingsWindowTemplate(art, [](Engine::GameObject& button) { button.AddComponent<GDPR_Button>(); });
    Modes::RegisterInstructionWindowTemplate(art);
    RegisterGoalExplanationWindowTemplate(art);
    RegisterShopTemplates(art);
    // The lambda adapts the builder, which also needs the sprites, to a callback that takes just
    // the parent.
    Engine::Templates::Register(FakeAdWindowPath, [art](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildFakeAdWindow(parent, art);
    });
    Engine::Templates::Register(PrivacyWindowPath, [art](Engine::Transform* parent) -> Engine::GameObject& {
        return BuildPrivacyWindow(parent, art);
    });
}

}  // namespace Veltro::Granulo
