#pragma once
#include "platform/core/Math.h"

namespace Veltro::Granulo {

struct FieldCollidersSettings {
    int maxCollidersAmount = 300;               // size of each pool at start
    // Grow each pool, when a field is first followed, to the most runs a field of
    // its size can hold, so that no surface ever runs out of colliders.
    bool fitPoolToField = true;
    float scaleCoef = 10.0f;                    // collider scale per cell
    Engine::Vector2 diagonalOffset{0.5f, 0.2f}; // anchor offset of diagonal colliders, in cells
    float diagonalSizeCoef = 0.8f;              // thickness factor of diagonal colliders

    template <class V>
    void Visit(V& v) {
        v("maxCollidersAmount", maxCollidersAmount);
        v("fitPoolToField", fitPoolToField);
        v("scaleCoef", scaleCoef);
        v("diagonalOffset", diagonalOffset);
        v("diagonalSizeCoef", diagonalSizeCoef);
    }
};

}  // namespace Veltro::Granulo
