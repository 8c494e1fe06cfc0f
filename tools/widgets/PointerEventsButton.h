#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Tools::Ui {

// A button that also reports presses and releases.
class PointerEventsButton : public Engine::Ui::Button {
public:
    Engine::Event<> onDown;
    Engine::Event<> onUp;
    Engine::Event<> test;  // unused click event

    void OnPointerDown(Engine::Ui::PointerEventData& data) override;
    void OnPointerUp(Engine::Ui::PointerEventData& data) override;
};

}  // namespace Veltro::Tools::Ui
