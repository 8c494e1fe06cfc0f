/*
 * Creates debug panel entries from template paths registered per folder. The catalog must be
 * filled before GetDebugComponents is called, since a provider reads its folder's paths at that
 * moment. Each call instantiates a new set, in the order the paths were added.
 */
#include "framework/debug_panel/DebugComponentsProvider.h"

#include "framework/utils/ObjectFactory.h"

namespace Orvane::DebugPanel {

void DebugComponentCatalog::Add(const std::string& folder, std::string templatePath) {
    folders_[folder].push_back(std::move(templatePath));
}

const std::vector<std::string>& DebugComponentCatalog::TemplatesIn(const std::string& folder) const {
    // An unknown folder yields this shared empty list, so the returned reference stays valid and
    // the lookup adds no folder.
    static const std::vector<std::string> none;
    auto it = folders_.find(folder);
    return it == folders_.end() ? none : it->second;
}

DebugComponentsProvider::DebugComponentsProvider(std::shared_ptr<Utils::IObjectFactory> diFactory,
                                                 std::shared_ptr<DebugComponentCatalog> catalog)
    : diFactory_(std::move(diFactory)), catalog_(std::move(catalog)) {}

std::vector<DebugComponent*> DebugComponentsProvider::GetDebugComponents() {
    std::vector<DebugComponent*> components;
    for (const std::string& path : catalog_->TemplatesIn(Path()))
        components.push_back(&diFactory_->Instantiate<DebugComponent>(path));
    return components;
}

}  // namespace Orvane::DebugPanel
