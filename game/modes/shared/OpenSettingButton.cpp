/*
 * Subscribes to the button on its own object and, on a press, has the window creator make a
 * settings window, from which it removes the unwanted sections.
 */
#include "game/modes/shared/OpenSettingButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Modes {

void OpenSettingButton::Awake() {
    if (auto* button = GetComponent<Engine::Ui::Button>())
        click_ = button->onClick.Subscribe([self = Engine::ObjectRef<OpenSettingButton>(this)] {
            if (OpenSettingButton* b = self.Get()) b->OpenSettings();
        });
}

void OpenSettingButton::OpenSettings() {
    // Without an injected creator, a press does nothing.
    if (!windowCreator_) return;
    SettingsWindow& window = windowCreator_->CreateWindow<SettingsWindow>();
    if (!unwantedSettingsObjects.empty()) window.DisableUnwantedObjects(unwantedSettingsObjects);
}

}  // namespace Veltro::Modes
