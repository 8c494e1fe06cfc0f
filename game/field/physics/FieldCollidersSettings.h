#pragma once
#include "platform/core/Math.h"

namespace Veltro::Granulo {

struct FieldCollidersSettings {
    int maxCollidersAmount = 300;               // size of each pool
    float scaleCoef = 10.0f;                    // collider scale per cell
    Engine::Vector2 diagonalOffset{0.5f, 0.2f}; // anchor offset of diagonal colliders, in cells
    float diagonalSizeCoef = 0.8f;              // thickness factor of diagonal colliders

    template <class V>
    void Visit(V& v) {
        v("maxCollidersAmount", maxCollidersAmount);
        v("scaleCoef", scaleCoef);
        v("diagonalOffset", diagonalOffset);
        v("diagonalSizeCoef", diagonalSizeCoef);
    }
};

}  // namespace Veltro::Granulo
