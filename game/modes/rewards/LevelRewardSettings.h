#pragma once

namespace Veltro::Granulo {

struct LevelRewardSettings {
    static constexpr const char* TypeName = "LevelRewardSettings";

    int coinsMinAmount = 10;
    int coinsMaxAmount = 21;  // exclusive

    // A draw from the global generator; the game pays the remote amount instead.
    int GetCoinsAmount() const;

    template <class V>
    void Visit(V& v) {
        v("coinsMinAmount", coinsMinAmount);
        v("coinsMaxAmount", coinsMaxAmount);
    }
};

}  // namespace Veltro::Granulo
