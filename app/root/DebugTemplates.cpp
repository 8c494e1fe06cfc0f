#include "app/root/DebugTemplates.h"

#include "framework/debug_panel/DebugPanelTemplates.h"
#include "framework/wallet/WalletDebug.h"
#include "game/flow/debug/DebugPageTemplates.h"

namespace Veltro::Granulo {

void RegisterDebugTemplates(const Engine::SpriteRegistry& sprites) {
    Orvane::DebugPanel::RegisterDebugPanelTemplates(&sprites);
    Orvane::Wallet::RegisterWalletDebugTemplates(&sprites);
    Modes::RegisterModeDebugTemplates(&sprites);
}

void AddDebugEntries(Orvane::DebugPanel::DebugComponentCatalog& catalog) {
    Orvane::DebugPanel::AddDebugPanelEntries(catalog);
    Orvane::Wallet::AddWalletDebugEntries(catalog);
    Modes::AddModeDebugEntries(catalog);
}

}  // namespace Veltro::Granulo
