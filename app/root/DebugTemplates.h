#pragma once

namespace Engine {
class SpriteRegistry;
}

namespace Orvane::DebugPanel {
class DebugComponentCatalog;
}

namespace Veltro::Granulo {

// The debug panel's templates: the panel, its option, wallet, mode and level pages.
void RegisterDebugTemplates(const Engine::SpriteRegistry& sprites);
// Lists the page templates in the folders the panel's providers read.
void AddDebugEntries(Orvane::DebugPanel::DebugComponentCatalog& catalog);

}  // namespace Veltro::Granulo
