/*
 * Connects buttons to pop-ups and level-complete actions, and keeps track of one current pop-up.
 * The click handlers hold object references instead of plain pointers, so a click that arrives
 * after the component is gone does nothing.
 */
#include "game/modes/shared/IdleComponents.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Modes {

void TakeScreenshot::Update() {
    if (input_) (void)input_->IsKeyPressed("Space");
}

std::string_view ToString(PopupType type) {
    switch (type) {
        case PopupType::StoreLoading:
            return "StoreLoading";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

// Reads the button list once, so buttons added to it after Start are not heard; empty entries are
// skipped.
void Popup::Start() {
    for (const auto& ref : closeButtons) {
        if (Engine::Ui::Button* button = ref.Get())
            clicks_.push_back(button->onClick.Subscribe([self = Engine::ObjectRef<Popup>(this)] {
                if (Popup* p = self.Get()) p->Close();
            }));
    }
}

void Popup::Open(bool) {}
void Popup::Close() {}

void PopupsManager::OpenPopup(Popup& popup) {
    if (Popup* current = currentPopup_.Get()) current->Close();
    // Set before Open runs, so code called from there already sees the new pop-up as current.
    // Reopening the current one closes it first.
    currentPopup_ = &popup;
    popup.Open(true);
}

Popup* PopupsManager::GetPopupReference(PopupType type) const {
    for (const auto& ref : popups) {
        if (Popup* popup = ref.Get(); popup && popup->type == type) return popup;
    }
    Engine::Log::Error("Couldnt get the reference for popup of type: " + std::string(ToString(type)));
    return nullptr;
}

// Either button may be missing, and the other still works. The handlers call virtual methods, so
// the derived class decides what a press does.
void CompleteWindowMethod::Start() {
    const Engine::ObjectRef<CompleteWindowMethod> self(this);
    if (Engine::Ui::Button* b = primaryActionButton.Get())
        primary_ = b->onClick.Subscribe([self] {
            if (CompleteWindowMethod* m = self.Get()) m->PrimaryAction();
        });
    if (Engine::Ui::Button* b = secondaryActionButton.Get())
        secondary_ = b->onClick.Subscribe([self] {
            if (CompleteWindowMethod* m = self.Get()) m->SecondaryAction();
        });
}

}  // namespace Veltro::Modes
