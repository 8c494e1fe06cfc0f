/*
 * Wires the developer tools into the containers: shared ones go into the project, while each
 * mode's entry provider lives in that mode's container and is exposed through the project.
 */
#include "game/flow/debug/ModeDebugBindings.h"

#include "game/flow/debug/LevelHotKeys.h"
#include "game/flow/debug/ModeDebugColorProvider.h"
#include "game/flow/debug/ModeDebugComponents.h"
#include "platform/di/Container.h"

namespace Veltro::Modes {
namespace {

template <class TProvider>
void BindModeEntries(Engine::Di::Container& project, Engine::Di::Container& mode) {
    using Orvane::DebugPanel::IDebugComponentsProvider;
    mode.BindInterfacesTo<TProvider>().AsSingle();
    // Forwards to the mode's own binding instead of making a second provider. Each call adds
    // another binding of the same contract, one per mode.
    project.Bind<IDebugComponentsProvider>().FromResolve<IDebugComponentsProvider>(mode).AsSingle();
}

}  // namespace

void BindModeDebugTools(Engine::Di::Container& project, Engine::Di::Container& alpha, Engine::Di::Container& beta,
                        Engine::Di::Container& gamma) {
    project.BindSingle<ModeDebugColorProvider>();
    // The constructor does the registering, so a lazy binding would leave the keys dead until
    // something resolved it.
    project.BindSingle<LevelBasedHotkeysInitializer>().NonLazy();
    BindModeEntries<AlphaDebugComponentsProvider>(project, alpha);
    BindModeEntries<BetaDebugComponentsProvider>(project, beta);
    BindModeEntries<GammaDebugComponentsProvider>(project, gamma);
}

}  // namespace Veltro::Modes
