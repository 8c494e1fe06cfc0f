/*
 * Works in two steps: Verify announces pending, and the next Update reads the reachability and
 * publishes the verdict.
 */
#include "game/meta/connection/ReachabilityVerifier.h"

#include "platform/reachability/Reachability.h"

namespace Veltro::Granulo {

void ReachabilityVerifier::Construct(std::shared_ptr<Engine::IReachability> reachability) {
    reachability_ = std::move(reachability);
}

bool ReachabilityVerifier::Reachable() const {
    return reachability_ && reachability_->InternetReachability() != Engine::NetworkReachability::NotReachable;
}

void ReachabilityVerifier::Verify() {
    verifying_ = true;
    SetStatus(VerifierStatus::PendingVerification);
}

void ReachabilityVerifier::Update() {
    if (verifying_) {
        // Cleared before the verdict goes out, so a handler that calls Verify gets a new round on
        // the next frame.
        verifying_ = false;
        checked_ = true;
        lastReachable_ = Reachable();
        SetStatus(lastReachable_ ? VerifierStatus::NetVerified : VerifierStatus::Offline);
    } else if (checked_ && Reachable() != lastReachable_) {
        // A loss seen in frame 10 gives pending in frame 10 and Offline in frame 11.
        Verify();
    }
}

void ReachabilityVerifier::SetStatus(VerifierStatus status) {
    status_ = status;
    statusChanged.Invoke(status);
}

}  // namespace Veltro::Granulo
