/*
 * Binds the analytics service and the debug-log platform as separate modules, so the module filter
 * can drop the log platform by build type while the service stays bound.
 */
#include "framework/analytics/AnalyticsInstaller.h"

#include "framework/analytics/Analytics.h"
#include "framework/analytics/DebugLogAnalyticsPlatform.h"
#include "platform/di/Container.h"

namespace Orvane::Analytics {

void AnalyticsInstaller::InstallBindings(Engine::Di::Container& container) {
    container.BindInterfacesTo<Analytics>().AsSingle();
}

void DebugLogAnalyticsInstaller::InstallBindings(Engine::Di::Container& container) {
    container.BindInterfacesTo<DebugLogAnalyticsPlatform>().AsSingle();
}

}  // namespace Orvane::Analytics
