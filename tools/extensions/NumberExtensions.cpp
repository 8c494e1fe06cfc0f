/*
 * Applies random deviation to numbers, points and directions, with all draws taken from one shared
 * generator. Each call therefore moves that generator on and affects what later callers get.
 */
#include "tools/extensions/NumberExtensions.h"

#include <cmath>

#include "tools/random/FastRandom.h"

namespace Veltro::Tools::NumberExtensions {
namespace {

Engine::Vector3 RotateX(Engine::Vector3 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
Engine::Vector3 RotateY(Engine::Vector3 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
Engine::Vector3 RotateZ(Engine::Vector3 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

}  // namespace

float Deviate(float v, float deviationCoef) {
    // With v = 10 and a coefficient of 0.2 the result lies between 8 and 12.
    return v * FastRandom::Instance().Range(1.0f - deviationCoef, 1.0f + deviationCoef);
}

int Deviate(int v, float deviationCoef) {
    // Going through float keeps integers exact only up to 2^24 in magnitude.
    return Engine::Mathf::RoundToInt(Deviate(static_cast<float>(v), deviationCoef));
}

Engine::Vector3 DeviatePosition(Engine::Vector3 point, float maxDeviationValue) {
    const Engine::Vector3 offset = FastRandom::Instance().insideUnitSphere();
    return point + offset * maxDeviationValue;
}

Engine::Vector3 DeviateDirection(Engine::Vector3 direction, float deviationCoef) {
    constexpr float DegreesToRadians = 0.017453292f;
    const float m = deviationCoef * 180.0f;
    FastRandom& random = FastRandom::Instance();
    // Separate statements fix the draw order as x, y, z; as arguments of one call, their order
    // would be unspecified. A coefficient of 0.5 allows up to 90 degrees either way.
    const float ax = random.Range(-m, m) * DegreesToRadians;
    const float ay = random.Range(-m, m) * DegreesToRadians;
    const float az = random.Range(-m, m) * DegreesToRadians;
    return RotateY(RotateX(RotateZ(direction, az), ax), ay);
}

}  // namespace Veltro::Tools::NumberExtensions
