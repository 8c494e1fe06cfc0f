/*
 * Registers Alpha's analytics router with the adapters for its revive and moves inputs, and binds
 * the router as itself too because RouterLevelLostReport injects it by concrete type.
 */
#include "game/modes/wiring/AnalyticsBindings.h"

#include "framework/analytics/IAnalytics.h"
#include "game/field/model/Field.h"
#include "game/flow/levels/Level.h"
#include "platform/sdk/Brakka.h"

namespace Veltro::Granulo {

void BindAlphaAnalytics(Engine::Di::Container& container) {
    container.BindInterfacesTo<ReviveUsedSource>().AsSingle();
    container.BindInterfacesTo<MovesCounter>().AsSingle();
    container.BindInterfacesAndSelfTo<GameModeAnalyticsEventRouterAlpha>().AsSingle();
    container.BindInterfacesTo<RouterLevelLostReport>().AsSingle();
}

}  // namespace Veltro::Granulo
