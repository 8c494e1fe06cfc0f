/*
 * Registers the debug panel's services and decides, from what the container already holds, which
 * optional parts join them. The HasBinding checks are answered while this runs, so the debug mode,
 * input system, hot keys and save context count only if they were bound earlier.
 */
#include "framework/debug_panel/DebugPanelInstaller.h"

#include "framework/debug_panel/DebugOptions.h"
#include "framework/debug_panel/DebugPanel.h"
#include "framework/debug_panel/HotKeys.h"
#include "framework/debug_panel/SavesDebug.h"
#include "platform/input/InputSystem.h"
#include "framework/saves/SaveContext.h"
#include "platform/settings/Settings.h"

namespace Orvane::DebugPanel {

void DebugPanelInstaller::InstallBindings(Engine::Di::Container& container) {
    using Engine::Di::Container;
    // Comes first because the checks below resolve the mode; the default instance has `active`
    // false.
    if (!container.HasBinding<DebugToolsMode>()) container.Bind<DebugToolsMode>().FromInstance(std::make_shared<DebugToolsMode>());
    // Live tools read the keyboard and the pointer for their hot keys.
    if (container.Resolve<DebugToolsMode>()->active && container.HasBinding<Engine::InputSystem>() &&
        !container.HasBinding<IDebugInputState>())
        container.Bind<IDebugInputState>().To<InputSystemDebugState>().AsSingle();
    container.BindSingle<DebugComponentCatalog>();
    container.BindInterfacesTo<MainDebugComponentsProvider>().AsSingle();
    // The settings are validated before they are handed out, so the panel reads its tab ids after
    // OnValidate.
    container.Bind<DebugTabSettings>()
        .FromMethod([](Container&) {
            auto settings = std::make_shared<DebugTabSettings>(Engine::LoadSettings<DebugTabSettings>("Settings"));
            settings->OnValidate();
            return settings;
        })
        .AsSingle();
    container.BindSingle<LastTabIndexProvider>();
    container.BindSingle<DebugPanelAlphaController>();
    container.BindSingle<DebugButtonVisibilityController>();
    container.BindSingle<DebugPanelFactory>();
    if (container.Resolve<DebugToolsMode>()->active && container.HasBinding<IHotKeyDebug>())
        container.BindInterfacesTo<DebugPanelHotKeyInitializer>().AsSingle();
    // Bound in both modes, so game code can ask for the router and add options without checking
    // the mode itself.
    container.BindSingle<RuntimeOptions>();
    container.BindSingle<ToggleOptions>();
    container.BindSingle<InvokableOptions>();
    container.BindSingle<DebugOptionsRouter>();
    // Without a save context neither save tool is bound.
    if (container.HasBinding<Saves::ISaveContext>()) {
        container.BindInterfacesTo<SavesDebugOptionsInitializer>().AsSingle();
        container.BindSingle<ResetSavesDebug>();
    }
}

}  // namespace Orvane::DebugPanel
