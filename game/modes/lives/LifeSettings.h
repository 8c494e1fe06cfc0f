#pragma once

namespace Veltro::Granulo {

struct LifeSettings {
    static constexpr const char* TypeName = "LifeSettings";

    int secondsAmountForRefill = 1800;  // seconds per life
    int maxLivesWithRefillAmount = 5;   // the refill stops here

    template <class V>
    void Visit(V& v) {
        v("secondsAmountForRefill", secondsAmountForRefill);
        v("maxLivesWithRefillAmount", maxLivesWithRefillAmount);
    }
};

}  // namespace Veltro::Granulo
