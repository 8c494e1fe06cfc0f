/*
 * Forwards engine callbacks as events of the component's own, so listeners need not know the
 * collider or particle renderer. Watch or Awake hooks up the source, and OnDestroy unhooks it.
 */
#include "tools/widgets/EventRelays.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/ParticleRenderer.h"

namespace Veltro::Tools {

void TriggerSource::Watch(Engine::Collider& collider) {
    collider.SetTrigger(true);
    // The callbacks capture this, so OnDestroy has to reset the subscriptions.
    enter_ = collider.TriggerEntered.Subscribe([this](Engine::Collider& other) { OnEnter.Raise(other); });
    stay_ = collider.TriggerStayed.Subscribe([this](Engine::Collider& other) { OnStay.Raise(other); });
    exit_ = collider.TriggerExited.Subscribe([this](Engine::Collider& other) { OnExit.Raise(other); });
}

void TriggerSource::OnDestroy() {
    enter_.Reset();
    stay_.Reset();
    exit_.Reset();
}

void ParticleStopTriggerSource::Awake() {
    auto* renderer = gameObject().GetComponent<Engine::Ui::ParticleRenderer>();
    if (!renderer) return;
    renderer_ = renderer;
    renderer->system().SetStoppedCallback([this] { Stopped.Raise(); });
}

void ParticleStopTriggerSource::OnDestroy() {
    // The renderer may already be gone; otherwise the empty callback replaces the one capturing
    // this.
    if (Engine::Ui::ParticleRenderer* renderer = renderer_.Get()) renderer->system().SetStoppedCallback({});
}

}  // namespace Veltro::Tools
