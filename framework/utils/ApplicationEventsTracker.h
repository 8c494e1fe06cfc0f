#pragma once
#include <functional>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Orvane::Utils {

// The application's pause, focus and quit notifications. A handler stays until its
// subscription goes.
class IApplicationEventsTracker {
public:
    virtual ~IApplicationEventsTracker() = default;
    // True when paused.
    [[nodiscard]] virtual Engine::EventSubscription AddApplicationPause(std::function<void(bool)> handler) = 0;
    [[nodiscard]] virtual Engine::EventSubscription AddApplicationQuitting(std::function<void()> handler) = 0;
    // True when focused.
    [[nodiscard]] virtual Engine::EventSubscription AddApplicationFocus(std::function<void(bool)> handler) = 0;
};

// Relays the engine's application callbacks, logging each.
class ApplicationEventsTracker final : public Engine::Component, public IApplicationEventsTracker {
public:
    Engine::EventSubscription AddApplicationPause(std::function<void(bool)> handler) override;
    Engine::EventSubscription AddApplicationQuitting(std::function<void()> handler) override;
    Engine::EventSubscription AddApplicationFocus(std::function<void(bool)> handler) override;

    // The same as the engine's quit callback.
    void Quit();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    Engine::Event<bool> applicationPause_;
    Engine::Event<> applicationQuitting_;
    Engine::Event<bool> applicationFocus_;
};

}  // namespace Orvane::Utils
