/*
 * Takes the entries the base provider returns and puts them all on the tab named by the subclass.
 */
#include "game/flow/debug/ModeDebugComponents.h"

namespace Veltro::Modes {

std::vector<Orvane::DebugPanel::DebugComponent*> CombinedDebugComponentsProvider::GetDebugComponents() {
    std::vector<Orvane::DebugPanel::DebugComponent*> components = DebugComponentsProvider::GetDebugComponents();
    ChangeTab(components);
    return components;
}

void CombinedDebugComponentsProvider::ChangeTab(
    const std::vector<Orvane::DebugPanel::DebugComponent*>& components) const {
    // Overwrites whatever tab id the entry had; an empty list does nothing.
    for (Orvane::DebugPanel::DebugComponent* component : components) component->SetTabId(Tab());
}

}  // namespace Veltro::Modes
