/*
 * Rounds a vector component by component and draws a float between a vector's two components.
 */
#include "tools/extensions/VectorExtensions.h"

#include <cmath>

#include "platform/core/Random.h"

namespace Veltro::Tools::VectorExtensions {

Engine::Vector3 RoundToIntValues(Engine::Vector3 v) {
    // Follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
}

float FromRange(Engine::Vector2 range) { return range.x + (range.y - range.x) * Engine::Random::value(); }

}  // namespace Veltro::Tools::VectorExtensions
