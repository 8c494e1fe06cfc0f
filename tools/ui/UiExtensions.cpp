/*
 * Empties the caller's list, ray-casts the UI into it and reports whether anything was hit.
 */
#include "tools/ui/UiExtensions.h"

namespace Veltro::Tools::UiExtensions {

bool Overlap(Engine::Vector2 screenPosition, std::vector<Engine::Ui::RaycastResult>& results) {
    results.clear();
    Engine::Ui::RaycastAll(screenPosition, results);
    return !results.empty();
}

}  // namespace Veltro::Tools::UiExtensions
