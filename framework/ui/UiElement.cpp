/*
 * Supplies the defaults: clicks do nothing and input is not blocked.
 */
#include "framework/ui/UiElement.h"

namespace Orvane::Ui {

void UiElement::OnPointerClick(Engine::Ui::PointerEventData&) {}

bool UiElement::IsBlockingInput() const { return false; }

}  // namespace Orvane::Ui
