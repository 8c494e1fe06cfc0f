/*
 * Runs the base button's press or release handling first, so listeners see the button's state
 * already updated.
 */
#include "tools/widgets/PointerEventsButton.h"

#include "platform/core/Object.h"

namespace Veltro::Tools::Ui {

void PointerEventsButton::OnPointerDown(Engine::Ui::PointerEventData& data) {
    Button::OnPointerDown(data);
    onDown.Raise();
}

void PointerEventsButton::OnPointerUp(Engine::Ui::PointerEventData& data) {
    Button::OnPointerUp(data);
    onUp.Raise();
}

}  // namespace Veltro::Tools::Ui
