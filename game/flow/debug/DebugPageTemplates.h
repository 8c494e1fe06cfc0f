#pragma once

namespace Engine {
class SpriteRegistry;
}

namespace Orvane::DebugPanel {
class DebugComponentCatalog;
}

namespace Veltro::Modes {

// The mode and level pages: on the "Game" tab the current mode and total level, the
// current level's end buttons and the jumps to a mode or a total level; on each mode's own
// tab its name, level, end buttons, the jump to one of its levels and its level configuration.
void RegisterModeDebugTemplates(const Engine::SpriteRegistry* sprites);
void AddModeDebugEntries(Orvane::DebugPanel::DebugComponentCatalog& catalog);

}  // namespace Veltro::Modes
