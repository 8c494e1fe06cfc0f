/*
 * Adds tuning entries to the debug panel's router when the container initializes each class. Each
 * entry pairs a name and a range with a callback that writes the chosen value straight into the
 * live object. The callbacks hold their own shared pointers, so an option in the router keeps its
 * target alive without needing the class that added it. Only the gravity option also takes values
 * back from its target.
 */
#include "game/modes/composition/DebugOptionInstallers.h"

#include "framework/debug_panel/DebugOptions.h"
#include "framework/debug_panel/DebugPanel.h"
#include "game/field/update/FieldUpdateSettings.h"
#include "game/modes/alpha/AlphaProviders.h"
#include "platform/core/Time.h"

namespace Veltro::Granulo {

using Orvane::DebugPanel::RuntimeOption;
using Orvane::DebugPanel::ToggleOption;

DebugOptionsInitializer::DebugOptionsInitializer(std::shared_ptr<Orvane::DebugPanel::DebugOptionsRouter> router,
                                                 std::shared_ptr<Orvane::DebugPanel::DebugPanelAlphaController> alpha,
                                                 std::shared_ptr<Orvane::DebugPanel::DebugButtonVisibilityController> button)
    : router_(std::move(router)), alpha_(std::move(alpha)), button_(std::move(button)) {}

void DebugOptionsInitializer::Initialize() {
    router_->AddOption(std::make_shared<RuntimeOption>("Time Scale", 0.0f, 5.0f, 1.0f,
                                                       [](float value) { Engine::Time::SetTimeScale(value); }));
    // The lower bound is 0.01 rather than 0, so the option's range does not reach a fully
    // transparent panel.
    router_->AddOption(std::make_shared<RuntimeOption>("Panel alpha", 0.01f, 1.0f, 1.0f,
                                                       [alpha = alpha_](float value) { alpha->SetNewAlpha(value); }));
    router_->AddOption(std::make_shared<ToggleOption>("Visible debug button", true,
                                                      [button = button_](bool value) { button->SetNewAlpha(value); }));
}

GameInputDebug::GameInputDebug(std::shared_ptr<Orvane::DebugPanel::DebugOptionsRouter> router,
                               std::shared_ptr<FieldUpdateSettings> settings)
    : router_(std::move(router)), settings_(std::move(settings)) {}

void GameInputDebug::Initialize() {
    // The option starts from the value the settings hold at this moment, and the callback writes
    // to the same instance, so whoever shares these settings reads the changed number.
    router_->AddOption(std::make_shared<RuntimeOption>(
        "Slowdown", -0.15f, 0.0f, settings_->timeBetweenBlockStepsSlowdown,
        [settings = settings_](float value) { settings->timeBetweenBlockStepsSlowdown = value; }));
}

GravityCoefDebug::GravityCoefDebug(std::shared_ptr<Orvane::DebugPanel::DebugOptionsRouter> router,
                                   std::shared_ptr<GravitySpeedCoefProviderAlpha> provider)
    : router_(std::move(router)), provider_(std::move(provider)) {}

void GravityCoefDebug::Initialize() {
    option_ = std::make_shared<RuntimeOption>(
        "Gravity Coef", 0.5f, 3.0f, 1.0f,
        [provider = provider_](float value) { provider->SetGravitySpeedCoef(value); });
    // The option is stored before the subscription is made, because the handler writes through
    // option_ and would otherwise meet a null pointer.
    router_->AddOption(option_);
    // The handler captures this, so the subscription must not outlive the object; its handle is
    // kept in wasSetup_.
    wasSetup_ = provider_->WasSetup.Subscribe([this] { option_->Value = provider_->GravitySpeedCoef(); });
}

}  // namespace Veltro::Granulo
