#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace Engine::Sdk {
class IBrakkaPrivacy;
}

namespace Veltro::Granulo {

// Opens the publisher's privacy settings; wired to the button on its own object.
class GDPR_Button : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(Engine::Di::Optional<Engine::Sdk::IBrakkaPrivacy> privacy);
    void InjectFrom(Engine::Di::Container& container) override;

    void OpenGDPR();

protected:
    void Start() override;
    void OnDestroy() override { click_.Reset(); }

private:
    std::shared_ptr<Engine::Sdk::IBrakkaPrivacy> privacy_;
    Engine::EventSubscription click_;
};

}  // namespace Veltro::Granulo
