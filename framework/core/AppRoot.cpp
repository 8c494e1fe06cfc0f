/*
 * Applies the application settings, keeps its object across scene loads and then starts the game
 * flow through the signal bus. Construct must supply the bus before Start runs.
 */
#include "framework/core/AppRoot.h"

#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/signals/SignalBus.h"

namespace Orvane::Core {

void AppRoot::Construct(std::shared_ptr<Engine::SignalBus> signalBus) { signalBus_ = std::move(signalBus); }

void AppRoot::Start() {
    Engine::Application::SetRunInBackground(true);
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    // The signal goes out last, so its handlers already run with the settings applied. A missing
    // injection stops here with an exception instead of a null dereference.
    if (!signalBus_) throw std::logic_error("AppRoot started without a signal bus");
    signalBus_->Fire(StartApp{});
}

}  // namespace Orvane::Core
