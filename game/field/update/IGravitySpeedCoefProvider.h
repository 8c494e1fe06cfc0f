#pragma once

namespace Veltro::Granulo {

// The mode's divisor of the block step interval; read at every interval computation.
class IGravitySpeedCoefProvider {
public:
    virtual ~IGravitySpeedCoefProvider() = default;
    virtual float GravitySpeedCoef() const = 0;
};

// A fixed coefficient, until the modes supply their own.
class FixedGravitySpeedCoefProvider final : public IGravitySpeedCoefProvider {
public:
    explicit FixedGravitySpeedCoefProvider(float coef = 1.0f) : coef_(coef) {}
    float GravitySpeedCoef() const override { return coef_; }
    void Set(float coef) { coef_ = coef; }

private:
    float coef_;
};

}  // namespace Veltro::Granulo
