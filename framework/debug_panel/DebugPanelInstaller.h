#pragma once
#include "framework/core/Modules.h"

namespace Orvane::DebugPanel {

// The debug panel's services, the debug options and, when the saves are installed, the
// save options. Binds the debug tools inert unless a DebugToolsMode is bound already.
class DebugPanelInstaller final : public Orvane::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::Di::Container& container) override;
    std::string Name() const override { return "Orvane.DebugPanel"; }
};

}  // namespace Orvane::DebugPanel
