/*
 * Handles the privacy button, the privacy window's close button and the opening of that window.
 * The button asks the privacy service for its settings screen, while the presenter creates the
 * window if none is open.
 */
#include "game/meta/buttons/PrivacyButton.h"

#include "framework/ui/WindowCreator.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/Brakka.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Granulo {

void GDPR_Button::Construct(Engine::Di::Optional<Engine::Sdk::IBrakkaPrivacy> privacy) {
    privacy_ = std::move(privacy);
}

void GDPR_Button::InjectFrom(Engine::Di::Container& container) { container.Inject(*this); }

void GDPR_Button::Start() {
    if (auto* button = GetComponent<Engine::Ui::Button>())
        click_ = button->onClick.Subscribe([self = Engine::ObjectRef<GDPR_Button>(this)] {
            if (auto* b = self.Get()) b->OpenGDPR();
        });
}

void GDPR_Button::OpenGDPR() {
    // The service is an optional dependency, so a build without it logs a warning and the click
    // has no other effect.
    if (!privacy_) {
        Engine::Log::Warning("No privacy settings screen is bound.");
        return;
    }
    privacy_->ShowPrivacySettings();
}

void PrivacyWindow::Start() {
    if (auto* button = closeButton.Get())
        close_ = button->onClick.Subscribe([self = Engine::ObjectRef<PrivacyWindow>(this)] {
            // A second click during closing is ignored, so Close is not called again on the same
            // window.
            if (auto* window = self.Get(); window && !window->IsClosing()) window->Close();
        });
}

void PrivacyWindowPresenter::Present() {
    for (auto* window : windowCreator_->CurrentWindows())
        if (dynamic_cast<PrivacyWindow*>(window) && !window->IsClosing()) return;
    windowCreator_->CreateWindow<PrivacyWindow>();
}

}  // namespace Veltro::Granulo
