#pragma once
#include <memory>

#include "framework/utils/ProvidedMono.h"
#include "platform/reachability/Reachability.h"
#include "platform/core/Event.h"

namespace Veltro::Granulo {

enum class VerifierStatus { Offline, PendingVerification, Error, Mismatch, NetVerified };

// Verifies the connection when asked: pending at once, then on the next frame verified
// or offline from the device's reachability (nothing leaves the machine, so there is no
// portal page to find a mismatch in). While not pending it verifies again whenever the
// reachability goes on or off.
class ReachabilityVerifier final : public Orvane::Utils::ProvidedMono<ReachabilityVerifier> {
public:
    void Construct(std::shared_ptr<Engine::IReachability> reachability);

    VerifierStatus Status() const { return status_; }
    void Verify();

    Engine::Event<VerifierStatus> statusChanged;

protected:
    void Update() override;

private:
    void SetStatus(VerifierStatus status);
    bool Reachable() const;

    std::shared_ptr<Engine::IReachability> reachability_;
    VerifierStatus status_ = VerifierStatus::Offline;
    bool verifying_ = false;
    bool checked_ = false;
    bool lastReachable_ = false;
};

}  // namespace Veltro::Granulo
