#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "platform/engine/Component.h"

namespace Engine {
class SignalBus;
}

namespace Orvane::Core {

// Starts the game flow.
struct StartApp {};

// The application root: fixes the application settings, survives scene loads and
// fires StartApp once when it starts.
class AppRoot final : public Engine::Component, public Injectable<AppRoot> {
public:
    static constexpr int TargetFrameRate = 120;

    void Construct(std::shared_ptr<Engine::SignalBus> signalBus);

protected:
    void Start() override;

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

}  // namespace Orvane::Core
