#pragma once
#include <memory>
#include <tuple>

#include "framework/core/Injection.h"
#include "framework/ui/Window.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/sdk/Brakka.h"

namespace Engine::Ui {
class Button;
}
namespace Orvane::Ui {
class WindowCreator;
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

// What the desktop build collects: nothing leaves the machine. Closed by its button.
class PrivacyWindow : public Orvane::Ui::Window {
public:
    Engine::ObjectRef<Engine::Ui::Button> closeButton;

protected:
    void Start() override;

private:
    Engine::EventSubscription close_;
};

// Opens the privacy window for the publisher's privacy screen on the desktop.
class PrivacyWindowPresenter final : public Engine::Sdk::IPrivacyPresenter {
public:
    using Contracts = std::tuple<Engine::Sdk::IPrivacyPresenter>;
    using Inject = Engine::Di::Deps<Orvane::Ui::WindowCreator>;
    explicit PrivacyWindowPresenter(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator)
        : windowCreator_(std::move(windowCreator)) {}

    // One window at a time.
    void Present() override;

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
};

}  // namespace Veltro::Granulo
