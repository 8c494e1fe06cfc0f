/*
 * Passes the verifier's verdicts on as a bus signal. Nothing is fired until StartChecking has
 * subscribed; after that, answers to ForceReverification arrive through the same subscription.
 */
#include "game/meta/connection/InternetChecker.h"

#include "platform/signals/SignalInstaller.h"

namespace Veltro::Granulo {

std::optional<bool> AvailabilityOf(VerifierStatus status) {
    // A pending status fires no signal, so listeners keep the last verdict until the next one.
    // Offline, Error and Mismatch all become false.
    if (status == VerifierStatus::PendingVerification) return std::nullopt;
    return status == VerifierStatus::NetVerified;
}

bool InternetChecker::StartChecking() {
    ReachabilityVerifier* verifier = verifier_->Instance();
    if (!verifier) return false;
    // Subscribed before Verify, which raises the pending status before it returns.
    subscription_ = verifier->statusChanged.Subscribe([this](VerifierStatus status) { OnStatusChanged(status); });
    verifier->Verify();
    return true;
}

void InternetChecker::ForceReverification() {
    if (ReachabilityVerifier* verifier = verifier_->Instance()) verifier->Verify();
}

void InternetChecker::OnStatusChanged(VerifierStatus status) {
    if (const auto available = AvailabilityOf(status)) signalBus_->Fire(InternetAvailabilityChanged{*available});
}

void InternetCheckerInstaller::InstallBindings(Engine::Di::Container& container) {
    Engine::DeclareSignal<InternetAvailabilityChanged>(container);
    container.Bind<Orvane::Utils::IProvider<ReachabilityVerifier>, Orvane::Utils::IRegistry<ReachabilityVerifier>>()
        .To<Orvane::Utils::Provider<ReachabilityVerifier>>()
        .AsSingle();
    container.BindSingle<InternetChecker>();
}

}  // namespace Veltro::Granulo
