#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Ui.h"

namespace Veltro::Tools::UiExtensions {

// Ray-casts every UI element under the screen point (pixels, bottom-left origin) into
// `results`, topmost first; the list is refilled on every call. True when anything is hit.
bool Overlap(Engine::Vector2 screenPosition, std::vector<Engine::Ui::RaycastResult>& results);

}  // namespace Veltro::Tools::UiExtensions
