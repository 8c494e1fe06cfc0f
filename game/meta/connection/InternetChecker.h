#pragma once
#include <memory>
#include <optional>

#include "framework/utils/Provider.h"
#include "game/meta/connection/ReachabilityVerifier.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"

namespace Veltro::Granulo {

// Whether the connection was verified (true) or found missing or faulty (false).
struct InternetAvailabilityChanged {
    bool State = false;
};

// What a verifier status says of the connection: nothing while it is pending.
std::optional<bool> AvailabilityOf(VerifierStatus status);

// Turns the verifier's findings into InternetAvailabilityChanged on the project bus.
class InternetChecker final {
public:
    using Inject = Engine::Di::Deps<Orvane::Utils::IProvider<ReachabilityVerifier>, Engine::SignalBus>;
    InternetChecker(std::shared_ptr<Orvane::Utils::IProvider<ReachabilityVerifier>> verifier,
                    std::shared_ptr<Engine::SignalBus> signalBus)
        : verifier_(std::move(verifier)), signalBus_(std::move(signalBus)) {}

    // Follows the scene's verifier and has it verify again; false when there is none.
    bool StartChecking();
    // Has the verifier verify again.
    void ForceReverification();

private:
    void OnStatusChanged(VerifierStatus status);

    std::shared_ptr<Orvane::Utils::IProvider<ReachabilityVerifier>> verifier_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::EventSubscription subscription_;
};

// Binds the checker, the verifier's provider and the signal into the project container.
class InternetCheckerInstaller final : public Engine::Di::Installer {
public:
    void InstallBindings(Engine::Di::Container& container) override;
};

}  // namespace Veltro::Granulo
