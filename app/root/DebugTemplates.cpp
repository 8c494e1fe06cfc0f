/*
 * Gathers the debug parts of the panel, the wallet and the modes behind two calls. GameRoot
 * registers the templates while it is constructed and adds the entries later, when the project
 * container can supply the catalog and before its roots are resolved.
 */
#include "app/root/DebugTemplates.h"

#include "framework/debug_panel/DebugPanelTemplates.h"
#include "framework/wallet/WalletDebug.h"
#include "game/field/input/GameInputBlocker.h"
#include "game/flow/debug/DebugPageTemplates.h"
#include "platform/engine/GameObject.h"

namespace Veltro::Granulo {

void RegisterDebugTemplates(const Engine::SpriteRegistry& sprites) {
    // Taps on the panel do not turn the falling block.
    Orvane::DebugPanel::RegisterDebugPanelTemplates(
        &sprites, [](Engine::GameObject& backdrop) { backdrop.AddComponent<GameInputBlocker>(); });
    Orvane::Wallet::RegisterWalletDebugTemplates(&sprites);
    Modes::RegisterModeDebugTemplates(&sprites);
}

void AddDebugEntries(Orvane::DebugPanel::DebugComponentCatalog& catalog) {
    Orvane::DebugPanel::AddDebugPanelEntries(catalog);
    Orvane::Wallet::AddWalletDebugEntries(catalog);
    Modes::AddModeDebugEntries(catalog);
}

}  // namespace Veltro::Granulo
