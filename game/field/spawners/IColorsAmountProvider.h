#pragma once

namespace Veltro::Granulo {

// The mode's number n of sand colours: spawned blocks take colour ids 1..n.
class IColorsAmountProvider {
public:
    virtual ~IColorsAmountProvider() = default;
    virtual int ColorsAmount() const = 0;
};

// A fixed count, until the modes supply their own.
class FixedColorsAmountProvider final : public IColorsAmountProvider {
public:
    explicit FixedColorsAmountProvider(int amount = 4) : amount_(amount) {}
    int ColorsAmount() const override { return amount_; }
    void Set(int amount) { amount_ = amount; }

private:
    int amount_;
};

}  // namespace Veltro::Granulo
