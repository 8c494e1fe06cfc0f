#pragma once
#include <memory>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/ui/WindowCreator.h"
#include "game/modes/shared/SettingsWindow.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Veltro::Modes {

// Opens the settings window when the button on its object is pressed.
class OpenSettingButton : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void Construct(std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator) { windowCreator_ = std::move(windowCreator); }
    void InjectFrom(Engine::Di::Container& container) override { container.Inject(*this); }

    // Sections hidden in the window opened from here.
    std::vector<SettingsWindow::SettingsObjects> unwantedSettingsObjects;

    void OpenSettings();

protected:
    void Awake() override;

private:
    std::shared_ptr<Orvane::Ui::WindowCreator> windowCreator_;
    Engine::EventSubscription click_;
};

}  // namespace Veltro::Modes
