/*
 * Provides the same set of debug panel entries once per mode, each set on a tab of its own. The
 * combined provider fixes the folder and retags what the base class returns, and the mode
 * subclasses differ only in the tab name.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/debug_panel/DebugComponentsProvider.h"

namespace Veltro::Modes {

// The entries of "DebugPanel/Combined", listed on one tab.
class CombinedDebugComponentsProvider : public Orvane::DebugPanel::DebugComponentsProvider {
public:
    static constexpr const char* Folder = "DebugPanel/Combined";
    using Contracts = std::tuple<Orvane::DebugPanel::IDebugComponentsProvider>;
    using Inject = Engine::Di::Deps<Orvane::Utils::DiFactory, Orvane::DebugPanel::DebugComponentCatalog>;
    using DebugComponentsProvider::DebugComponentsProvider;

    // All three modes read this one folder, so an entry added there shows up on every mode's tab.
    std::string Path() const override { return Folder; }
    // Read again for each entry when the list is fetched, so it should return the same name every
    // time.
    virtual std::string Tab() const = 0;
    std::vector<Orvane::DebugPanel::DebugComponent*> GetDebugComponents() override;
    // Changes the entries themselves, not the list; the pointers must not be null.
    void ChangeTab(const std::vector<Orvane::DebugPanel::DebugComponent*>& components) const;
};

class AlphaDebugComponentsProvider final : public CombinedDebugComponentsProvider {
public:
    using CombinedDebugComponentsProvider::CombinedDebugComponentsProvider;
    std::string Tab() const override { return "Alpha"; }
};

class BetaDebugComponentsProvider final : public CombinedDebugComponentsProvider {
public:
    using CombinedDebugComponentsProvider::CombinedDebugComponentsProvider;
    std::string Tab() const override { return "Beta"; }
};

class GammaDebugComponentsProvider final : public CombinedDebugComponentsProvider {
public:
    using CombinedDebugComponentsProvider::CombinedDebugComponentsProvider;
    std::string Tab() const override { return "Gamma"; }
};

}  // namespace Veltro::Modes
