/*
 * Declares three initializers that the container builds from their Inject lists and then starts
 * through Initialize, where they add their options to the debug panel's router. Their Contracts
 * tuples are empty, so other classes have no service to ask them for. The constructors only store
 * pointers; the router is first touched in Initialize.
 */
#pragma once
#include <memory>

#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/di/Kernel.h"

namespace Orvane::DebugPanel {
// Forward declarations are enough here because the class bodies only hold shared pointers to these
// types; the source file includes the full definitions.
class DebugOptionsRouter;
class DebugPanelAlphaController;
class DebugButtonVisibilityController;
class RuntimeOption;
}  // namespace Orvane::DebugPanel

namespace Veltro::Granulo {

struct FieldUpdateSettings;
class GravitySpeedCoefProviderAlpha;

// Project options: time scale, panel alpha and the debug button's visibility.
class DebugOptionsInitializer final : public Engine::Di::IInitializable {
public:
    using Contracts = std::tuple<>;
    using Inject = Engine::Di::Deps<Orvane::DebugPanel::DebugOptionsRouter, Orvane::DebugPanel::DebugPanelAlphaController,
                                    Orvane::DebugPanel::DebugButtonVisibilityController>;
    // The parameters stand in the same order as the types in Inject; change both together.
    DebugOptionsInitializer(std::shared_ptr<Orvane::DebugPanel::DebugOptionsRouter> router,
                            std::shared_ptr<Orvane::DebugPanel::DebugPanelAlphaController> alpha,
                            std::shared_ptr<Orvane::DebugPanel::DebugButtonVisibilityController> button);
    void Initialize() override;

private:
    std::shared_ptr<Orvane::DebugPanel::DebugOptionsRouter> router_;
    std::shared_ptr<Orvane::DebugPanel::DebugPanelAlphaController> alpha_;
    std::shared_ptr<Orvane::DebugPanel::DebugButtonVisibilityController> button_;
};

// Alpha: the slow-down of the block step while touched.
class GameInputDebug final : public Engine::Di::IInitializable {
public:
    using Contracts = std::tuple<>;
    using Inject = Engine::Di::Deps<Orvane::DebugPanel::DebugOptionsRouter, FieldUpdateSettings>;
    GameInputDebug(std::shared_ptr<Orvane::DebugPanel::DebugOptionsRouter> router,
                   std::shared_ptr<FieldUpdateSettings> settings);
    void Initialize() override;

private:
    std::shared_ptr<Orvane::DebugPanel::DebugOptionsRouter> router_;
    std::shared_ptr<FieldUpdateSettings> settings_;
};

// Alpha: the gravity coefficient; the shown value follows the provider when it is set up.
class GravityCoefDebug final : public Engine::Di::IInitializable {
public:
    using Contracts = std::tuple<>;
    using Inject = Engine::Di::Deps<Orvane::DebugPanel::DebugOptionsRouter, GravitySpeedCoefProviderAlpha>;
    // Takes the concrete Alpha provider, so the container must bind that class under its own type
    // and not only under its interfaces.
    GravityCoefDebug(std::shared_ptr<Orvane::DebugPanel::DebugOptionsRouter> router,
                     std::shared_ptr<GravitySpeedCoefProviderAlpha> provider);
    void Initialize() override;

private:
    std::shared_ptr<Orvane::DebugPanel::DebugOptionsRouter> router_;
    std::shared_ptr<GravitySpeedCoefProviderAlpha> provider_;
    // Kept as a member, unlike the options of the other two classes, because its shown value is
    // rewritten later.
    std::shared_ptr<Orvane::DebugPanel::RuntimeOption> option_;
    // Declared after option_, so it is destroyed first and the handler's target is still there
    // while the subscription goes.
    Engine::EventSubscription wasSetup_;
};

}  // namespace Veltro::Granulo
