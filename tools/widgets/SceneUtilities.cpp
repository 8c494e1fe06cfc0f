/*
 * Small components that do their whole work in Awake.
 */
#include "tools/widgets/SceneUtilities.h"

#include "platform/core/Log.h"

namespace Veltro::Tools {

void DontDestroyOnLoadObject::Awake() { Engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void LogsDisabler::Awake() {
    // Must come before the switch-off, or the console would not show it.
    Engine::Log::Warning("All debug logs will be disabled after this line in release build");
    Engine::Log::SetConsoleEnabled(false);
}

void DisableOnPlayMode::Awake() { gameObject().SetActive(false); }

}  // namespace Veltro::Tools
