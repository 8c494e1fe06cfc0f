#pragma once
#include <memory>

#include "framework/core/Injection.h"
#include "framework/utils/Provider.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class Button;
}

namespace Veltro::Granulo {

class BrakkaProvider;
class TwoImageButton;

// Plays a rewarded video on a click and reports whether it was watched. Either button is optional.
class RV_Button : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka);
    void InjectFrom(Engine::Di::Container& container) override;

    Engine::ObjectRef<TwoImageButton> tib_rvButton;
    Engine::ObjectRef<Engine::Ui::Button> default_rvButton;
    // Stays disabled after a watched video.
    bool oneTimeOnly = false;

    // Once per video, with whether it was watched.
    Engine::Event<bool> OnRV_Result;

    // Ignored while a video is playing.
    void StartWatchingRV();
    void ButtonsState(bool state);
    bool IsWatching() const { return watching_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnVideo(bool watched);

    std::shared_ptr<Orvane::Utils::IProvider<BrakkaProvider>> brakka_;
    Engine::EventSubscription tibClick_;
    Engine::EventSubscription buttonClick_;
    bool watching_ = false;
};

}  // namespace Veltro::Granulo
