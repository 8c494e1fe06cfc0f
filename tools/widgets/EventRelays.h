#pragma once
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine {
class Collider;
class ParticleSystem;
namespace Ui {
class ParticleRenderer;
}
}  // namespace Engine

namespace Veltro::Tools {

// Passes on what a trigger collider of its object reports, with the other collider.
class TriggerSource : public Engine::Component {
public:
    Engine::Event<Engine::Collider&> OnEnter;
    Engine::Event<Engine::Collider&> OnStay;
    Engine::Event<Engine::Collider&> OnExit;

    // Makes the collider a trigger and follows it until this component goes.
    void Watch(Engine::Collider& collider);

protected:
    void OnDestroy() override;

private:
    Engine::EventSubscription enter_;
    Engine::EventSubscription stay_;
    Engine::EventSubscription exit_;
};

// Raises Stopped when the particle system of its object has stopped and its last
// particle is gone.
class ParticleStopTriggerSource : public Engine::Component {
public:
    Engine::Event<> Stopped;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::ObjectRef<Engine::Ui::ParticleRenderer> renderer_;
};

}  // namespace Veltro::Tools
