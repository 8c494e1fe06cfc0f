#pragma once
#include "platform/core/Math.h"

namespace Veltro::Tools::NumberExtensions {

// Every draw is one step of FastRandom::Instance().

// v times a uniform factor in [1 - deviationCoef, 1 + deviationCoef].
float Deviate(float v, float deviationCoef);
// The same product, rounded halves to even.
int Deviate(int v, float deviationCoef);
// point + (2u - 1) per axis times maxDeviationValue (x draws first).
Engine::Vector3 DeviatePosition(Engine::Vector3 point, float maxDeviationValue);
// Turned by three random Euler angles in [-180 c, 180 c] degrees about x, y, z
// (applied z first, then x, then y).
Engine::Vector3 DeviateDirection(Engine::Vector3 direction, float deviationCoef);

}  // namespace Veltro::Tools::NumberExtensions
